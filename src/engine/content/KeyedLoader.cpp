/*
 * Queues requests for templates and makes them in Update, oldest first, at most eight a frame,
 * through Content::Template.
 */
#include "engine/content/KeyedLoader.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"

namespace Qel {

std::shared_ptr<const KeyedLoad> KeyedLoader::Load(std::string key) {
  if (!Content::HasTemplate(key)) return nullptr;
  const auto load = std::make_shared<KeyedLoad>(std::move(key));
  Get()._queue.push_back(load);
  return load;
}

void KeyedLoader::Update() {
  constexpr int LOADS_PER_FRAME = 8;
  for (int i = 0; i < LOADS_PER_FRAME && !_queue.empty(); ++i) {
    const std::shared_ptr<KeyedLoad> load = _queue.front().lock();
    _queue.pop_front();
    if (!load) continue;
    // Set before the template is made, so that a damaged one also ends its load.
    load->isDone = true;
    try {
      load->result = Content::Template(load->key);
    } catch (const ContentError& error) {
      Log::Error("{}", error.what());
    }
  }
}

}  // namespace Qel

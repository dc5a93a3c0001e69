/*
 * Turns recipes into OpenAL buffers on one worker thread, each recipe once, known by its address.
 * Callers queue pointers under the mutex; the worker takes them from the front, renders unlocked
 * and files the buffer, which the bank keeps until its destructor has joined the worker.
 */
#include "engine/audio/output/SampleBank.h"

#include <AL/al.h>

#include "engine/audio/synth/Recipe.h"
#include "engine/audio/synth/Signal.h"

namespace Qel {

SampleBank::SampleBank(std::string soundFont)
    : _worker([this, soundFont](std::stop_token stop) { Work(stop, soundFont); }) {}

SampleBank::~SampleBank() {
  _worker.request_stop();
  _worker.join();
  for (const auto& [recipe, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

void SampleBank::Prepare(const Recipe& recipe) {
  const std::lock_guard lock(_mutex);
  if (!_asked.insert(&recipe).second) return;
  _queue.push_back(&recipe);
  _changed.notify_all();
}

std::optional<unsigned> SampleBank::Buffer(const Recipe& recipe) {
  Prepare(recipe);
  const std::lock_guard lock(_mutex);
  if (const auto ready = _buffers.find(&recipe); ready != _buffers.end()) return ready->second;
  // With A, B and C waiting, asking for C leaves C, A, B.
  if (std::erase(_queue, &recipe) > 0) _queue.push_front(&recipe);
  return std::nullopt;
}

void SampleBank::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  // An empty queue would not be enough: a recipe being rendered has left it but has no buffer yet.
  _changed.wait(lock, [&] { return _buffers.size() == _asked.size(); });
}

void SampleBank::Work(std::stop_token stop, const std::string& soundFont) {
  Orchestra orchestra(soundFont);
  std::unique_lock lock(_mutex);
  // The wait also returns true on a stop while recipes are queued, hence the second test.
  while (_changed.wait(lock, stop, [&] { return !_queue.empty(); }) && !stop.stop_requested()) {
    const Recipe* recipe = _queue.front();
    _queue.pop_front();
    lock.unlock();

    const std::vector<int16_t> pcm = ToPcm(recipe->Render(orchestra));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(std::span(pcm).size_bytes()), SAMPLE_RATE);

    lock.lock();
    _buffers[recipe] = buffer;
    _changed.notify_all();
  }
}

}  // namespace Qel

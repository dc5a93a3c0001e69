// The party.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveManager.h"

namespace Qel {

class QELMultiplayerManager : public QelBehaviour {
 public:
  SaveGame& GetHostSavedData() { return SaveManager::GetCurrentSave(); }
  void SetHostSavedData() {}

  static inline Ref<QELMultiplayerManager> instance;
  bool goToTitleScreenOnDisconnect = false;
};

}  // namespace Qel

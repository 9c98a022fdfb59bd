/*
 * Joins message parts into one line and writes it at Info level when two conditions hold. The
 * service state is tested before the remote switch is read, so messages from before that point are
 * dropped, not queued.
 */
#include "game/mediation/Print.h"

#include "engine/core/Log.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"

std::string Print::Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    // The separator depends on the text so far, not on the position: {"", "a"} gives "a", while an
    // empty part in the middle leaves two separators in a row.
    if (!text.empty()) text += " : ";
    text += part;
  }
  return text;
}

void Print::Message(std::initializer_list<std::string> parts) {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* plugins = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  if (!plugins || plugins->FirebaseInitialized != InitializationProcess::Successfull) return;
  if (!CustomAdsScript::GetRemoteValue(CustomAdsScript::ShowVerbose).BooleanValue()) return;
  engine::Log::Info(Join(parts));
}

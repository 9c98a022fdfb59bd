/*
 * Fills in the mode cards when the screen is enabled, working out campaign and story progress from
 * stored preferences. Each card's bar, percentage, sprite and marker follow from those figures,
 * and a card without a progress bar is skipped. The story card is handled second because it can
 * take the campaign's marker off again. Storymode passes the chosen value on to the listeners.
 */
#include "game/story/MM_ModeSelect.h"

#include "engine/ui/Image.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/story/StoryModeType.h"
#include "game/story/progressbarMode.h"

using namespace engine;

namespace {
constexpr int kEpisodes = 4;
}

int MM_ModeSelect::CampaignSum() {
  int sum = 0;
  for (int e = 0; e < kEpisodes; ++e) {
    const int p = PlayerPrefs::GetInt(prefs_keys::Episode(e));
    // Each step of progress is worth 2 percent, starting at 2: a p of 0 gives 100 / 50 = 2 and a p
    // of 49 gives 5000 / 50 = 100, so four such episodes sum to 400.
    sum += (p * 100 + 100) / 50;
  }
  return sum;
}

void MM_ModeSelect::Face(int card, const Sprite& sprite) {
  if (card < static_cast<int>(Modes.size()) && Modes[static_cast<std::size_t>(card)])
    if (auto* image = Modes[static_cast<std::size_t>(card)]->GetComponent<Image>())
      image->sprite = sprite;
}

void MM_ModeSelect::Mark(int card, bool shown) {
  // A missing card, or below one with fewer than two children, is passed over silently.
  if (card >= static_cast<int>(Modes.size()) || !Modes[static_cast<std::size_t>(card)]) return;
  Transform* t = Modes[static_cast<std::size_t>(card)]->transform();
  if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(shown);
}

void MM_ModeSelect::OnEnable() {
  auto bar = [this](int card) -> progressbarMode* {
    if (card >= static_cast<int>(Modes.size()) || !Modes[static_cast<std::size_t>(card)])
      return nullptr;
    return Modes[static_cast<std::size_t>(card)]->GetComponent<progressbarMode>();
  };
  if (progressbarMode* campaign = bar(kCampaignCard)) {
    const int sum = CampaignSum();
    // The text takes the average of the four episodes and the bar a fraction of 400: a sum of 200
    // gives 50 and 0.5.
    campaign->FillPercent(sum / 4);
    campaign->FillImage(static_cast<float>(sum) / 400.0f);
    const bool open = sum < 320;
    Face(kCampaignCard, open ? sprtUnlocked : sprtLocked);
    Mark(kCampaignCard, open);
  }
  if (progressbarMode* story = bar(kStoryCard)) {
    const int s = profile_counters::SaturatingAdd(PlayerPrefs::GetInt(prefs_keys::storymode), 1);
    story->FillImage(static_cast<float>(s) / static_cast<float>(story::kStoryLevelCount));
    story->FillPercent(s * 100 / story::kStoryLevelCount);
    // A stored progress of 5 makes s 6 and opens the card. The campaign's marker, which may have
    // been set above, is then removed so that the two are not marked together.
    if (s > 5) {
      Face(kStoryCard, sprtUnlocked);
      Mark(kStoryCard, true);
      Mark(kCampaignCard, false);
    } else {
      Face(kStoryCard, sprtLocked);
      Mark(kStoryCard, false);
    }
  }
}

void MM_ModeSelect::Storymode(int value) {
  auto listeners = OnStoryModeSelection;  // a listener may change the screens
  for (auto& fn : listeners)
    if (fn) fn(value);
}

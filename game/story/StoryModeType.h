#pragma once
// The objective kind of a story level, and the level record the story menu hands over.
#include <string>

enum class StoryModeType {
  BombDiffuse = 0,
  BombPlant = 1,
  RescueMission = 2,
  CaptureFlag = 3,
  ClearArea = 4,
  OtherMode = 5,
  NonStory = 6,
};

inline const char* StoryModeName(StoryModeType mode) {
  switch (mode) {
    case StoryModeType::BombDiffuse:
      return "BombDiffuse";
    case StoryModeType::BombPlant:
      return "BombPlant";
    case StoryModeType::RescueMission:
      return "RescueMission";
    case StoryModeType::CaptureFlag:
      return "CaptureFlag";
    case StoryModeType::ClearArea:
      return "ClearArea";
    case StoryModeType::OtherMode:
      return "OtherMode";
    case StoryModeType::NonStory:
      return "NonStory";
  }
  return "OtherMode";
}

// One story level as the level-select screen lists it.
struct Story_Lvldata {
  StoryModeType type = StoryModeType::OtherMode;
  std::string LevelDiscription;
};

namespace story {
// The story campaign's length; "storymode" at this value means every level is done.
inline constexpr int kStoryLevelCount = 50;
}  // namespace story

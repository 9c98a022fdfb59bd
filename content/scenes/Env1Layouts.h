#pragma once
// The compound's laid-out missions (the environment grid's), built into the gameplay scene
// beside the episode placement.

namespace content {

struct LevelData;

void BuildEnv1Layouts(const LevelData& level);

}  // namespace content

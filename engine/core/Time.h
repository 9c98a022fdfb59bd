#pragma once
// Game time and real time as components read them. Values belong to the current runtime.
namespace engine {

struct TimeState {
  double time = 0.0;  // scaled, since start
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  double levelLoadTime = 0.0;  // `time` when the last single scene load happened
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

class Time {
 public:
  // In a fixed step these read the fixed step's values, as the engine has it.
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static float fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are refused
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static long frameCount();
};

}  // namespace engine

/*
 * Computes light and position afresh each frame from the time since the object started, so nothing
 * accumulates, and lets a caller set a progress bar.
 */
#include "game/session/AmbientScripts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void Lightflicker::Start() {
  // A random noise coordinate keeps lights that start together from flickering alike.
  randomintensity = Random::Range(0.0f, 6.0f);
  startTime_ = Time::time();
  if (!mylight) mylight = GetComponent<Light>();
}

void Lightflicker::Update() {
  Light* light = mylight.get();
  if (!light) return;
  const float n =
      std::clamp(Mathf::PerlinNoise(randomintensity, Time::time() - startTime_), 0.0f, 1.0f);
  light->intensity = minFlickerIntensity + n * (maxFlickerIntensity - minFlickerIntensity);
}

void ObjectMover::Start() {
  startPos = transform()->position();
  startTime_ = Time::time();
}

void ObjectMover::Update() {
  const float t = Time::time() - startTime_;
  // Cosine starts at 1, so the object begins at startPos plus secondaryDir times range, not at
  // startPos.
  transform()->SetPosition(startPos + mainDir * (std::sin(t * speed) * range) +
                           secondaryDir * (std::cos(t * speed) * range));
}

void fillbar::SetFillBars(float levels, float totalLevels) {
  // No levels to count reads as none done, not as a division by zero.
  const float fraction = totalLevels != 0.0f ? levels / totalLevels : 0.0f;
  Log::Info("fillbar: ", fraction);
  if (Image* img = fillImg.get()) img->fillAmount = fraction;
  // Truncated, not rounded: 2 of 3 levels shows 66%.
  if (Text* t = PercentageText.get())
    t->text = std::to_string(static_cast<int>(std::trunc(fraction * 100.0f))) + "%";
}

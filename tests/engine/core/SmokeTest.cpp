/*
 * Steps three frames and expects the frame counter to read three.
 */
#include "tests/support/EngineTest.h"
using namespace engine;
class SmokeTest : public enginetest::EngineTest {};
TEST_F(SmokeTest, Frames) { StepFrames(3); EXPECT_EQ(Time::frameCount(), 3); }

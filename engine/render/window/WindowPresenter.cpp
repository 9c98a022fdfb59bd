/*
 * Turns SDL events into input for the game and the runtime's state into a picture, with Impl
 * holding what both halves share. PumpEvents forwards keys, buttons and captured motion to the
 * driver and also gathers pointer, button and wheel state; Present draws the scene, hands that
 * gathered state to ImGui, builds the overlay and swaps. Open has to come first, since both return
 * at once without a window. Mouse capture is decided at the end of PumpEvents from what the last
 * Present left behind.
 */
#include "engine/render/window/WindowPresenter.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/render/window/MarkerOverlay.h"
#include "engine/render/window/SceneRenderer.h"
#include "engine/render/window/UiOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIAutomation.h"

namespace engine {

namespace {

// SDL's letter scancodes run without gaps, and the arithmetic needs KeyCode to do the same: D is A
// + 3 in both. Keys without a mapping become KeyCode::None.
KeyCode ToKeyCode(SDL_Scancode sc) {
  // Physical keys, so W/A/S/D sit under the same fingers on every keyboard layout.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL places 0 after 9, so it falls outside this range and has its own case below. Key 3 is two
  // past 1 and becomes Alpha1 + 2.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// Gives the index used by the button arrays, ImGui and the driver: left, right, middle. SDL counts
// middle before right, so its number cannot be used directly. Other buttons give -1, which must be
// dropped before indexing.
int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

struct WindowPresenter::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // These four flags record how far Open got, so the destructor shuts down only what started.
  bool sdlVideo = false;
  bool imgui = false;
  bool imguiSdl = false;
  bool imguiGl = false;
  bool closed = false;
  bool freeCursor = false;  // Tab: the player wants the pointer while playing
  // The state last applied to SDL and the driver; UpdateCapture acts only when the wanted state
  // differs.
  bool captured = false;
  bool lookScene = false;  // the last frame was drawn from a main camera
  // Not about the mouse: asks Present to copy each frame into lastFrame.
  bool capture = false;
  long frames = 0;
  int width = 0;
  int height = 0;

  // The pointer as the window reports it; ImGui reads this rather than the desktop's own
  // state, so events pushed into the window's queue click exactly like a person's hand.
  ImVec2 pointer{-FLT_MAX, -FLT_MAX};
  // Held follows the button; pressed stays set until the next Present, so a click that starts and
  // ends within one pump is still seen.
  bool buttonHeld[3] = {false, false, false};
  bool buttonPressed[3] = {false, false, false};
  float wheel = 0.0f;

  // Shared because inputDriver() hands it out, and a holder may keep it longer than the window.
  std::shared_ptr<DesktopInputDriver> driver = std::make_shared<DesktopInputDriver>();
  std::unique_ptr<SceneRenderer> scene = std::make_unique<SceneRenderer>();
  UiOverlay overlay;
  std::vector<ScreenMarker> markers;  // reused frame to frame
  std::vector<std::uint8_t> lastFrame;

  // Undoes Open in reverse, also after an Open that stopped halfway. The back ends go before the
  // ImGui context they are attached to, and the OpenGL one while its GL context still exists.
  ~Impl() {
    if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (imgui) ImGui::DestroyContext();
    // The scene's GL objects go while the context still exists.
    scene.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void UpdateCapture() {
    // Only a scene seen through a camera has a view to turn; menus keep the pointer.
    const bool want = window && lookScene && !overlay.menuShown() && !freeCursor &&
                      (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // Without this return, the button release below would run on every pump and cut off a held
    // button.
    if (want == captured) return;
    captured = want;
    // A click that opened or closed a menu must not keep firing on the other side.
    for (int i = 0; i < 3; ++i)
      driver->SetMouseButton(i, false);
    // Relative mode hides the cursor and keeps motion coming where a normal pointer would stop at
    // the screen edge.
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    driver->SetCaptured(want);
  }

  // Tries the paths in their listed order and clicks at most one. A path that is missing,
  // invisible or not clickable passes the turn to the next; if none qualifies, nothing happens.
  void Escape() {
    for (const std::string& path : options.escapeButtons) {
      // A player presses what is on screen: a button faded out to nothing is not there.
      GameObject* go = GameObject::Find(path);
      if (!go || ui::EffectiveAlpha(go) <= 0.0f) continue;
      std::string why;
      if (UIAutomation::CanClick(path, &why)) {
        UIAutomation::Click(path);
        return;
      }
    }
  }
};

WindowPresenter::WindowPresenter(WindowOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
WindowPresenter::~WindowPresenter() = default;

// Looks only at the environment and connects to nothing. A variable that is set but empty counts
// as unset.
bool WindowPresenter::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The order matters: GL attributes before the window, the window before the context, a current
// context before the scene's shader, and fonts before ImGui's back ends.
bool WindowPresenter::Open(std::string* whyNot) {
  Impl& m = *impl_;
  const auto fail = [&](std::string reason) {
    if (whyNot) *whyNot = reason;
    return false;
  };
  if (m.window) return true;
  if (!DisplayAvailable()) return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  // Only a desktop counts: left to itself SDL would fall back to an offscreen surface nobody
  // sees. SDL_VIDEODRIVER in the environment still wins over this default.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // With both variables set this gives "x11,wayland", so x11 is tried first; with only
  // WAYLAND_DISPLAY it gives "wayland". It is never empty, as DisplayAvailable has already passed.
  std::string drivers = x && *x ? "x11" : "";
  if (wayland && *wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("SDL cannot open the video device: ") + SDL_GetError());
  m.sdlVideo = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // High DPI lets the drawable have more pixels than the window has units, which is why Present
  // asks for both sizes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (m.options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  const int w = m.options.width > 0 ? m.options.width : 1280;
  const int h = m.options.height > 0 ? m.options.height : 720;
  m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!m.window) return fail(std::string("SDL cannot open a window: ") + SDL_GetError());
  if (m.options.fullscreen) SetFullscreen(true);
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(m.window, m.context);
  // The result is not checked: a driver that refuses the swap interval does not stop the window
  // from opening.
  SDL_GL_SetSwapInterval(m.options.vsync ? 1 : 0);
  if (!m.scene->Init()) return fail("the scene shader does not build on this OpenGL");

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  m.imgui = true;
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 4.0f;
  ImGui::GetStyle().FrameRounding = 3.0f;
  if (!m.overlay.LoadFonts()) Log::Info("window: no DejaVu font found; using ImGui's own");
  // Both results are stored before either is tested, so if one back end fails the other is still
  // shut down.
  m.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(m.window, m.context);
  m.imguiGl = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!m.imguiSdl || !m.imguiGl) return fail("the ImGui back ends do not start");
  SDL_GL_GetDrawableSize(m.window, &m.width, &m.height);
  RectTransform::defaultScreenSize = {static_cast<float>(m.width), static_cast<float>(m.height)};
  Log::Info("window: ", m.width, "x", m.height, " on ", SDL_GetCurrentVideoDriver(), ", ",
            SceneRenderer::Describe());
  return true;
}

// A close request makes this false although the SDL window itself lives until the presenter is
// destroyed.
bool WindowPresenter::isOpen() const {
  return impl_->window != nullptr && !impl_->closed;
}

bool WindowPresenter::PumpEvents() {
  Impl& m = *impl_;
  if (!m.window) return false;
  ImGuiIO& io = ImGui::GetIO();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        m.closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) m.closed = true;
        // Releases that happen while another window has the focus may not arrive here, so
        // everything held is let go now.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          m.driver->ReleaseAll();
          for (bool& held : m.buttonHeld)
            held = false;
        }
        ImGui_ImplSDL2_ProcessEvent(&e);
        break;
      case SDL_MOUSEMOTION:
        m.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        if (m.captured)
          m.driver->AddMouseMotion(static_cast<float>(e.motion.xrel),
                                   static_cast<float>(e.motion.yrel));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        m.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        const int i = MouseIndex(e.button.button);
        // The pointer has already moved, but a button without a slot goes no further.
        if (i < 0) break;
        m.buttonHeld[i] = down;
        if (down) m.buttonPressed[i] = true;
        m.driver->SetMouseButton(i, down);
        break;
      }
      case SDL_MOUSEWHEEL:
        m.wheel += static_cast<float>(e.wheel.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        ImGui_ImplSDL2_ProcessEvent(&e);
        const bool down = e.type == SDL_KEYDOWN;
        // ImGui has already had the event, so repeats still work in its text fields. Here a held
        // Tab would otherwise keep flipping freeCursor.
        if (e.key.repeat) break;
        if (down && e.key.keysym.scancode == SDL_SCANCODE_TAB) m.freeCursor = !m.freeCursor;
        if (down && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) m.Escape();
        if (down && m.options.onKeyDown) m.options.onKeyDown(e.key.keysym.scancode);
        // Typing into a text field is not walking about.
        if (down && io.WantTextInput) break;
        // Only presses are withheld while typing. Releases still pass, so a key held since before
        // the field took focus does not stick.
        m.driver->SetKey(ToKeyCode(e.key.keysym.scancode), down);
        break;
      }
      default:
        ImGui_ImplSDL2_ProcessEvent(&e);
        break;
    }
  }
  // Runs after the queue is empty, so a Tab or focus change from this batch already counts.
  m.UpdateCapture();
  return !m.closed;
}

void WindowPresenter::Present(Runtime& runtime) {
  Impl& m = *impl_;
  if (!m.window) return;
  SDL_GL_MakeCurrent(m.window, m.context);
  SDL_GL_GetDrawableSize(m.window, &m.width, &m.height);
  // SDL reports the mouse in window units, so input and overlay use this size while the GL passes
  // use the drawable's. At double scale a 1280x720 window has a 2560x1440 drawable.
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(m.window, &windowW, &windowH);
  m.driver->SetMousePosition({m.pointer.x, m.pointer.y}, static_cast<float>(windowH));
  m.driver->SetScreenSize({static_cast<float>(windowW), static_cast<float>(windowH)});

  SceneRenderer::Settings settings;
  settings.skyColor = m.options.skyColor;
  settings.drawBareBodies = m.options.drawBareBodies;
  settings.fieldOfViewScale = m.options.fieldOfViewScale;
  m.scene->Render(runtime, m.width, m.height, settings);
  // Kept for the next UpdateCapture.
  m.lookScene = Camera::main() != nullptr;

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Must stand between the SDL back end's NewFrame, which may write its own mouse state, and
  // ImGui::NewFrame, which reads it. While captured, ImGui gets its "no mouse" position.
  if (m.captured) {
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    io.MousePos = {-FLT_MAX, -FLT_MAX};
  } else {
    io.ConfigFlags &= ~(ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange);
    io.MousePos = m.pointer;
  }
  for (int i = 0; i < 3; ++i) {
    // For a click completed before this frame, held is false but pressed is true: ImGui sees the
    // button down now and up next frame, which makes a full click.
    io.MouseDown[i] = !m.captured && (m.buttonHeld[i] || m.buttonPressed[i]);
    m.buttonPressed[i] = false;
  }
  io.MouseWheel += m.wheel;
  m.wheel = 0.0f;
  ImGui::NewFrame();
  // Comparing first avoids copying the strings on every frame.
  if (m.overlay.hidden != m.options.hiddenUi) m.overlay.hidden = m.options.hiddenUi;
  m.overlay.input = m.driver.get();
  // Cleared even when no callback is set, so drawnMarkers() does not report an older frame's
  // markers.
  m.markers.clear();
  if (m.options.screenMarkers) {
    m.options.screenMarkers(m.markers);
    DrawScreenMarkers(m.markers, static_cast<float>(windowW), static_cast<float>(windowH));
  }
  m.overlay.Build(runtime, static_cast<float>(windowW), static_cast<float>(windowH));
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Read before the swap, because the back buffer's contents are undefined afterwards.
  if (m.capture) SceneRenderer::ReadPixels(m.width, m.height, m.lastFrame);
  SDL_GL_SwapWindow(m.window);
  ++m.frames;
}

WindowOptions& WindowPresenter::options() {
  return impl_->options;
}

void WindowPresenter::SetFullscreen(bool on) {
  if (!impl_->window || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("window: fullscreen ", on ? "on" : "off", " refused: ", SDL_GetError());
}

bool WindowPresenter::fullscreen() const {
  // The desktop fullscreen value includes the plain fullscreen bit, so the whole mask is compared
  // rather than tested for nonzero.
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                              SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowPresenter::SetWindowSize(int width, int height) {
  // Sizes that are too small are ignored, not clamped: 300x600 changes nothing.
  if (!impl_->window || width < 320 || height < 240) return;
  SDL_SetWindowSize(impl_->window, width, height);
}

bool WindowPresenter::closeRequested() const {
  return impl_->closed;
}

std::shared_ptr<DesktopInputDriver> WindowPresenter::inputDriver() const {
  return impl_->driver;
}

bool WindowPresenter::mouseCaptured() const {
  return impl_->captured;
}
bool WindowPresenter::menuShown() const {
  return impl_->overlay.menuShown();
}
int WindowPresenter::width() const {
  return impl_->width;
}
int WindowPresenter::height() const {
  return impl_->height;
}
std::uint32_t WindowPresenter::windowId() const {
  // SDL window ids start at 1, so 0 can stand for no window.
  return impl_->window ? SDL_GetWindowID(impl_->window) : 0;
}
long WindowPresenter::framesPresented() const {
  return impl_->frames;
}
void WindowPresenter::SetCaptureFrames(bool on) {
  impl_->capture = on;
}
// Changes only when Present runs with capture on; it is empty before that and keeps the last copy
// once capture is turned off.
const std::vector<std::uint8_t>& WindowPresenter::lastFrame() const {
  return impl_->lastFrame;
}
int WindowPresenter::drawnObjects() const {
  return impl_->scene->drawnObjects();
}
bool WindowPresenter::DrawnBounds(const GameObject* go, Vector3* min, Vector3* max) const {
  return impl_->scene->DrawnBounds(go, min, max);
}

const std::vector<ScreenMarker>& WindowPresenter::drawnMarkers() const {
  return impl_->markers;
}

// A null out just asks whether the widget was laid out. When it was not, out is left untouched.
bool WindowPresenter::DrawnRect(const GameObject* go, Rect* out) const {
  const UiLayout::Node* node = impl_->overlay.layout().Find(go);
  if (!node) return false;
  if (out) *out = node->rect;
  return true;
}

const UiLayout& WindowPresenter::uiLayout() const {
  return impl_->overlay.layout();
}

}  // namespace engine

#include "platform/window/window_backend.h"

#include <errno.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/window/display_loss.h"
#include "platform/window/make_window_backend.h"

namespace pc {
namespace {

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;

// The largest whole multiple of the screen that fits the desktop's usable area, at least 1.
int initialScale(const SdlLibrary& sdl) {
  SDL_Rect usable;
  if (sdl.GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kWidth, (usable.h - 32) / kHeight));
}

uint8_t buttonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
  }
}

int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint32_t clockMs() { return static_cast<uint32_t>(steadyMs()); }

}  // namespace

WindowBackend::WindowBackend(bool useDisplay)
    : useDisplay_(useDisplay), picture_(static_cast<size_t>(kWidth) * kHeight, 0xFF000000u) {}

WindowBackend::~WindowBackend() {
  finish(TextScreen{});
  if (live_ == this) live_ = nullptr;
}

WindowBackend* WindowBackend::live_ = nullptr;

void WindowBackend::forgetLive() {
  if (live_) live_->forget();
}

// The objects stay unreleased: releasing them would talk to the display that is gone.
void WindowBackend::forget() {
  displayWait_ = DisplayWait();
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  visible_ = false;
  pending_ = false;
  sdl_ = nullptr;
}

void WindowBackend::start() {
  if (useDisplay_ && !open()) {
    std::fprintf(stderr, "%s: cannot open a window: %s; set DISPLAY to a running display, or VPC_DISPLAY=headless\n",
                 program_invocation_short_name, sdl_ ? sdl_->GetError() : "no SDL2 library");
    if (window_) sdl_->DestroyWindow(window_);
    window_ = nullptr;
    renderer_ = nullptr;
  }
}

// Without a working display the back end still runs, but cannot show graphics. A video
// driver that shows nothing is taken only when SDL_VIDEODRIVER asks for it.
bool WindowBackend::open() {
  sdl_ = SdlLibrary::get();
  if (!sdl_) return false;
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ignoreEventsSentToAWindowGone();
  if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string_view driver = sdl_->GetCurrentVideoDriver();
  if (driver == "x11") {
    live_ = this;
    endProgramOnDisplayLoss(forgetLive);
  }
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    sdl_->SetError("no display can be reached");
    return false;
  }
  const int scale = initialScale(*sdl_);
  window_ = sdl_->CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWidth * scale, kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  displayWait_ = DisplayWait(*sdl_, window_);
  // A 16-colour picture of 640 x 480 needs no graphics driver: drawing it in software
  // and handing the window its pixels is as quick, and spares the tens of megabytes and
  // the start-up time a GL driver takes. SDL_RENDER_DRIVER in the environment still wins.
  sdl_->SetHint(SDL_HINT_RENDER_DRIVER, "software");
  sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = sdl_->CreateRenderer(window_, -1, 0);
  if (!renderer_) return false;
  sdl_->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  texture_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (!texture_) {
    sdl_->DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  sdl_->StartTextInput();
  return true;
}

// The picture's place in the window: the largest whole multiple that fits, centred;
// a window smaller than the screen shrinks it, still keeping the aspect.
SDL_Rect WindowBackend::pictureRect() const {
  int w = kWidth, h = kHeight;
  sdl_->GetRendererOutputSize(renderer_, &w, &h);
  const int scale = std::min(w / kWidth, h / kHeight);
  SDL_Rect rect{0, 0, kWidth * scale, kHeight * scale};
  if (scale < 1) {
    rect.w = std::min(w, h * kWidth / kHeight);
    rect.h = rect.w * kHeight / kWidth;
  }
  rect.x = (w - rect.w) / 2;
  rect.y = (h - rect.h) / 2;
  return rect;
}

int64_t WindowBackend::nowMs() const { return steadyMs(); }

// Without a window no input can ever come: a wait without a time-out would last for ever.
InputStatus WindowBackend::readInput(int timeoutMs, std::vector<InputEvent>& events) {
  if (!renderer_) {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return timeoutMs == kNoTimeout ? InputStatus::Ended : InputStatus::Open;
  }
  // Polling loops ask many times a millisecond; asking the display that often costs
  // more than the events are worth, so a quick look happens at most once a millisecond.
  const uint32_t now = clockMs();
  if (timeoutMs == 0 && now == lastPollMs_) return InputStatus::Open;
  lastPollMs_ = now;
  SDL_Event event;
  if (!sdl_->PollEvent(&event)) {
    if (timeoutMs == 0) return InputStatus::Open;
    flush();
    if (!waitForEvent(event, timeoutMs)) return InputStatus::Open;
  }
  do {
    handle(event, events);
  } while (sdl_->PollEvent(&event));
  return closed_ ? InputStatus::Closed : InputStatus::Open;
}

// On X the wait is on the display's connection (DisplayWait); SDL's own, elsewhere. Both
// wait with no timer for a time-out of -1.
bool WindowBackend::waitForEvent(SDL_Event& event, int timeoutMs) {
  if (!displayWait_.usable()) return sdl_->WaitEventTimeout(&event, timeoutMs < 0 ? -1 : timeoutMs) != 0;
  sdl_->PumpEvents();
  if (!sdl_->HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !displayWait_.wait(timeoutMs)) return false;
  return sdl_->PollEvent(&event) != 0;
}

void WindowBackend::handle(const SDL_Event& event, std::vector<InputEvent>& events) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_KEYDOWN:
      if (const uint16_t code = keys_.keyDown(event.key.keysym)) events.push_back(InputEvent::ofKey(code));
      break;
    case SDL_TEXTINPUT:
      for (const uint16_t code : keys_.textInput(event.text.text)) events.push_back(InputEvent::ofKey(code));
      break;
    case SDL_MOUSEMOTION: events.push_back(InputEvent::ofPointer(pointerAt(event.motion.x, event.motion.y))); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      PointerReport report = pointerAt(event.button.x, event.button.y);
      report.action = event.type == SDL_MOUSEBUTTONDOWN ? PointerReport::Press : PointerReport::Release;
      report.button = buttonOf(event.button.button);
      events.push_back(InputEvent::ofPointer(report));
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
        pending_ = true;
      break;
    default: break;
  }
}

// Window coordinates (logical, as SDL reports them) to screen pixels, clamped by the driver.
PointerReport WindowBackend::pointerAt(int windowX, int windowY) const {
  int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
  sdl_->GetWindowSize(window_, &windowW, &windowH);
  sdl_->GetRendererOutputSize(renderer_, &outputW, &outputH);
  const SDL_Rect rect = pictureRect();
  const long outX = static_cast<long>(windowX) * outputW / std::max(1, windowW);
  const long outY = static_cast<long>(windowY) * outputH / std::max(1, windowH);
  PointerReport report;
  report.place = PointerReport::Pixel;
  report.column = static_cast<int16_t>(std::clamp<long>((outX - rect.x) * kWidth / std::max(1, rect.w), -1, kWidth));
  report.row = static_cast<int16_t>(std::clamp<long>((outY - rect.y) * kHeight / std::max(1, rect.h), -1, kHeight));
  return report;
}

void WindowBackend::usePointer() {
  pointerUsed_ = true;
  if (visible_) sdl_->ShowCursor(SDL_DISABLE);
}

void WindowBackend::presentText(const TextScreen&) {
  if (visible_) sdl_->HideWindow(window_);
  visible_ = false;
}

void WindowBackend::presentGraphics(const GraphicsScreen& screen) {
  if (!renderer_) return;
  const PixelRect cursor = screen.cursor.area();
  updatePicture(screen, screen.damage.unite(shownCursor_).unite(cursor));
  shownCursor_ = cursor;
  if (!visible_) {
    sdl_->ShowWindow(window_);
    sdl_->RaiseWindow(window_);
    sdl_->ShowCursor(pointerUsed_ ? SDL_DISABLE : SDL_ENABLE);
    visible_ = true;
  }
  pending_ = true;
  if (clockMs() - lastFrameMs_ >= kFrameIntervalMs) flush();
}

void WindowBackend::updatePicture(const GraphicsScreen& screen, const PixelRect& region) {
  const PixelRect r = region.intersect(Framebuffer::bounds());
  if (r.empty()) return;
  const PixelRect cursor = screen.cursor.area();
  const Framebuffer& fb = *screen.framebuffer;
  for (int y = r.top; y <= r.bottom; ++y) {
    const uint8_t* source = fb.pixels() + y * kWidth;
    uint32_t* target = picture_.data() + y * kWidth;
    for (int x = r.left; x <= r.right; ++x) {
      uint8_t colour = source[x];
      if (cursor.contains(x, y)) colour = screen.cursor.composite(x, y, colour);
      target[x] = 0xFF000000u | kGraphicsPalette[colour];
    }
  }
  const SDL_Rect changed{r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1};
  sdl_->UpdateTexture(texture_, &changed, picture_.data() + r.top * kWidth + r.left, kWidth * 4);
}

void WindowBackend::flush() {
  if (!pending_ || !visible_) return;
  pending_ = false;
  lastFrameMs_ = clockMs();
  sdl_->SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl_->RenderClear(renderer_);
  const SDL_Rect rect = pictureRect();
  sdl_->RenderCopy(renderer_, texture_, nullptr, &rect);
  sdl_->RenderPresent(renderer_);
}

// The window goes with the program; SDL_Quit also lets go of its desktop-bus connection.
void WindowBackend::finish(const TextScreen&) {
  flush();
  visible_ = false;
  displayWait_ = DisplayWait();
  if (texture_) sdl_->DestroyTexture(texture_);
  if (renderer_) sdl_->DestroyRenderer(renderer_);
  if (window_) sdl_->DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdl_ && sdl_->WasInit(0)) sdl_->Quit();
}

std::unique_ptr<Backend> makeWindowBackend(bool useDisplay) { return std::make_unique<WindowBackend>(useDisplay); }

}  // namespace pc

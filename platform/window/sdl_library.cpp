/*
 * Loads SDL2 with dlopen at the first request and fills a table of function pointers from it.
 * get() runs load() once, which opens the library and has bindAll look up every entry. Callers
 * receive either a complete table or nullptr, so they need to check only the table pointer, not
 * its single entries.
 */
#include "platform/window/sdl_library.h"

#include <dlfcn.h>

namespace pc {
namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <typename Function>
bool bind(void* library, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  return slot != nullptr;
}

bool bindAll(void* library, SdlLibrary& sdl) {
  // The chain stops at the first missing name, leaving the later slots null; one absent function
  // thus rejects the whole library.
  return bind(library, "SDL_SetHint", sdl.SetHint) && bind(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
         bind(library, "SDL_WasInit", sdl.WasInit) && bind(library, "SDL_Quit", sdl.Quit) &&
         bind(library, "SDL_GetDisplayUsableBounds", sdl.GetDisplayUsableBounds) &&
         bind(library, "SDL_CreateWindow", sdl.CreateWindow) && bind(library, "SDL_DestroyWindow", sdl.DestroyWindow) &&
         bind(library, "SDL_GetWindowSize", sdl.GetWindowSize) && bind(library, "SDL_ShowWindow", sdl.ShowWindow) &&
         bind(library, "SDL_HideWindow", sdl.HideWindow) && bind(library, "SDL_RaiseWindow", sdl.RaiseWindow) &&
         bind(library, "SDL_ShowCursor", sdl.ShowCursor) && bind(library, "SDL_StartTextInput", sdl.StartTextInput) &&
         bind(library, "SDL_PollEvent", sdl.PollEvent) && bind(library, "SDL_PumpEvents", sdl.PumpEvents) &&
         bind(library, "SDL_HasEvents", sdl.HasEvents) && bind(library, "SDL_WaitEventTimeout", sdl.WaitEventTimeout) &&
         bind(library, "SDL_GetWindowWMInfo", sdl.GetWindowWMInfo) &&
         bind(library, "SDL_CreateRenderer", sdl.CreateRenderer) &&
         bind(library, "SDL_DestroyRenderer", sdl.DestroyRenderer) &&
         bind(library, "SDL_GetRendererOutputSize", sdl.GetRendererOutputSize) &&
         bind(library, "SDL_SetRenderDrawColor", sdl.SetRenderDrawColor) &&
         bind(library, "SDL_RenderClear", sdl.RenderClear) && bind(library, "SDL_RenderCopy", sdl.RenderCopy) &&
         bind(library, "SDL_RenderPresent", sdl.RenderPresent) &&
         bind(library, "SDL_CreateTexture", sdl.CreateTexture) &&
         bind(library, "SDL_DestroyTexture", sdl.DestroyTexture) &&
         bind(library, "SDL_UpdateTexture", sdl.UpdateTexture) && bind(library, "SDL_GetError", sdl.GetError) &&
         bind(library, "SDL_SetError", sdl.SetError) &&
         bind(library, "SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver);
}

const SdlLibrary* load() {
  void* library = dlopen(kLibraryName, RTLD_LAZY | RTLD_LOCAL);
  if (!library) return nullptr;
  // Static, so the address returned outlives this call. On success the library is never closed, as
  // the table points into it.
  static SdlLibrary sdl;
  if (bindAll(library, sdl)) return &sdl;
  // Slots bound before the failure now point into a library that may be unmapped, so the table
  // must not be handed out.
  dlclose(library);
  return nullptr;
}

}  // namespace

const SdlLibrary* SdlLibrary::get() {
  // Initialised once, even with several threads calling. A failure is kept as well: later calls
  // return nullptr without trying again.
  static const SdlLibrary* const loaded = load();
  return loaded;
}

}  // namespace pc

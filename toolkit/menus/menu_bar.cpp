#include "toolkit/menus/menu_bar.h"

#include "toolkit/menus/bar_menu.h"
#include "toolkit/windows/window.h"

MenuBar::MenuBar(EntryList* entries, int16_t width, int16_t height, int16_t gap, int16_t style, int16_t flags,
                 const uint8_t* palette)
    : Panel(style, flags, palette), barMenu(new BarMenu(entries, width, gap, palette)), clientPanel(nullptr) {
  resize(barMenu->window->frame()->width(), height);
  clientPanel = new Panel(0, 0, palette);
  clientPanel->resize(window->client()->width(),
                      static_cast<int16_t>(window->client()->height() - window->textHeight(1)));
}

// Once inserted the two are children, and deleting one takes it out of the child list,
// so the base destructor does not meet them again.
MenuBar::~MenuBar() {
  delete barMenu;
  delete clientPanel;
}

void MenuBar::insert(Interactor* p, int16_t x, int16_t y) {
  Panel::insert(p, x, y);
  barMenu->insert(this, 0, 0);
  clientPanel->insert(this, 0, window->textHeight(1));
}

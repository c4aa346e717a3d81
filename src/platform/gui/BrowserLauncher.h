#pragma once

#include <QUrl>

namespace varoziz {

// Opens an address in the desktop's browser through xdg-open, which every Linux desktop
// provides and which finds the person's browser, on X11 and on Wayland alike. Returns false
// when no browser could be started: xdg-open is missing, or it ended in failure (no program
// for the address). xdg-open that is still at work after waitMs has started a browser that
// took over; it is left to finish by itself.
bool openInBrowser(const QUrl& url, int waitMs = 3000);

} // namespace varoziz

/*
 * Starts an Xvfb server for a test, connects to it with Xlib and reads window pixels back as
 * 0xRRGGBB values. The constructor learns the display number from the server through a pipe, and a
 * failure on the way leaves connection_ null, which open() reports. size and grab use that
 * connection, so they need open() to be true. readPng gives pictures in the same form, so that a
 * PNG dump and a grabbed window can be compared directly.
 */
#include "tests/support/display/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

Display* display(void* connection) { return static_cast<Display*>(connection); }

// Xvfb writes its display number and a line end once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string text;
  // The number may come in pieces, so reading goes on until the line end. End of file and errors
  // wait 10 ms and count as tries too, which ends the loop if the server dies: 500 tries take
  // about 5 seconds.
  for (int tries = 0; tries < 500 && text.find('\n') == std::string::npos; ++tries) {
    char buffer[16];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, n);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const size_t end = text.find('\n');
  return end == std::string::npos ? "" : text.substr(0, end);
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return;
  server_ = std::make_unique<test::ChildProcess>(
      std::vector<std::string>{
          "/bin/sh", "-c",
          "exec Xvfb -displayfd " + std::to_string(fds[1]) + " -screen 0 " + screen + " -nolisten tcp 2>/dev/null"},
      std::map<std::string, std::optional<std::string>>{});
  // With the parent's write end closed, the server holds the last one; otherwise a read would
  // block for good if the server ended without writing its number.
  close(fds[1]);
  const std::string number = readDisplayNumber(fds[0]);
  close(fds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  connection_ = XOpenDisplay(name_.c_str());
}

VirtualDisplay::~VirtualDisplay() {
  if (connection_) XCloseDisplay(display(connection_));
}

void VirtualDisplay::kill() {
  if (connection_) XCloseDisplay(display(connection_));
  // Null keeps the destructor from closing the connection a second time and makes open() false.
  connection_ = nullptr;
  if (server_) server_->finish(0);
}

void VirtualDisplay::size(unsigned long window, int& width, int& height) const {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display(connection_), window, &attributes);
  width = attributes.width;
  height = attributes.height;
}

Picture VirtualDisplay::grab(unsigned long window, int width, int height, int left, int top) const {
  Picture picture;
  XImage* image = XGetImage(display(connection_), window, left, top, width, height, AllPlanes, ZPixmap);
  if (!image) return picture;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return picture;
}

Picture readPng(std::string_view png, int width, int height) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return picture;
  // The format must be set before PNG_IMAGE_SIZE, which depends on it: 640 x 480 in RGB takes
  // 921600 bytes, three for each pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height ||
      !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    // A size mismatch skips png_image_finish_read, which would otherwise have released libpng's
    // reading state.
    png_image_free(&image);
    return picture;
  }
  for (size_t i = 0; i < pixels.size(); i += 3) picture.push_back(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  return picture;
}

// The imports of module "page" (web_page.h), declared for emcc's check of undefined
// symbols. The site's runtime (web/runtime.js) defines them; the JavaScript emcc writes
// beside each module is not used.
mergeInto(LibraryManager.library, {
  wait: function () {},
  take_input: function () {},
  write: function () {},
  columns: function () {},
  rows: function () {},
  take_resize: function () {},
  take_event: function () {},
  paint: function () {},
});

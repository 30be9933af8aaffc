/*
 * Answers resource lookups from data made in code. One number, IDR_MAINFRAME, names the title, the
 * accelerators and the icon; the table and pixels are function statics, so the pointers and spans
 * handed out stay valid after the call.
 */
#include "framework/app_resources.h"

#include <vector>

#include "framework/icon_picture.h"
#include "platform/window/messages.h"

const char* AppId() {
  return MORVELAN_APP_ID;
}

std::string LoadResourceString(std::uint32_t id) {
  return id == IDR_MAINFRAME ? std::string("Morvelan") : std::string();
}

const platform::AcceleratorTable* LoadAccelerators(std::uint32_t id) {
  // F11 alone as well: the key players know from other programs.
  static const platform::AcceleratorTable mainFrame = {
      {platform::FVIRTKEY | platform::FALT, static_cast<std::uint16_t>(platform::VK_F11),
       ID_TOGGLE_DISPLAY_MODE},
      {platform::FVIRTKEY, static_cast<std::uint16_t>(platform::VK_F11), ID_TOGGLE_DISPLAY_MODE}};
  return id == IDR_MAINFRAME ? &mainFrame : nullptr;
}

std::span<const std::uint32_t> LoadIconPixels(std::uint32_t id, std::int32_t size) {
  // Both sizes are drawn on the first call, whatever it asks for; later calls only pick one.
  static const std::vector<std::uint32_t> icon16 = icon_picture::DrawIcon(16);
  static const std::vector<std::uint32_t> icon32 = icon_picture::DrawIcon(32);
  if (id != IDR_MAINFRAME) return {};
  if (size == 16) return icon16;
  if (size == 32) return icon32;
  return {};
}

// XInput from the system folder.
#include "platform/win32/XInputLibrary.h"

#include <xinput.h>

#include <cstddef>
#include <string>

namespace platform::win32 {

namespace {

// Our copy of XInput's state and button bits must be XInput's own.
static_assert(sizeof(XInputPadState) == sizeof(XINPUT_STATE));
// Together with the size check, the offsets of the first and last Gamepad fields tie the layout to
// XINPUT_STATE.
static_assert(offsetof(XInputPadState, buttons) == offsetof(XINPUT_STATE, Gamepad.wButtons));
static_assert(offsetof(XInputPadState, thumbRY) == offsetof(XINPUT_STATE, Gamepad.sThumbRY));
// Each check breaks the build if the header's own copies of the button bits differ from the SDK's
// values.
static_assert(xinput::kA == XINPUT_GAMEPAD_A && xinput::kB == XINPUT_GAMEPAD_B &&
              xinput::kX == XINPUT_GAMEPAD_X && xinput::kY == XINPUT_GAMEPAD_Y);
static_assert(xinput::kStart == XINPUT_GAMEPAD_START && xinput::kBack == XINPUT_GAMEPAD_BACK);
static_assert(xinput::kDpadUp == XINPUT_GAMEPAD_DPAD_UP &&
              xinput::kDpadRight == XINPUT_GAMEPAD_DPAD_RIGHT);
static_assert(xinput::kLeftShoulder == XINPUT_GAMEPAD_LEFT_SHOULDER &&
              xinput::kRightThumb == XINPUT_GAMEPAD_RIGHT_THUMB);
static_assert(xinput::kNotConnected == ERROR_DEVICE_NOT_CONNECTED);
static_assert(XInputPads::kSlots == XUSER_MAX_COUNT);

using GetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// The DLL from the system folder by its full name: never a file of that
// name in the game's folder or the one it plays in.
HMODULE loadFromSystem(const wchar_t* name) {
  // GetSystemDirectoryW returns the length without the terminator, or the size it needs when the
  // buffer is too small; so length >= size means the path did not fit, and nothing is loaded.
  std::wstring folder(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length == 0 || length >= folder.size()) {
    return nullptr;
  }
  // Cut back to the path itself before the backslash and DLL name are appended.
  folder.resize(length);
  return LoadLibraryW((folder + L'\\' + name).c_str());
}

}  // namespace

// The two names are tried in order. The first DLL that loads and exports XInputGetState is kept.
// One lacking the export is freed before the next try, so at most one module is held. With
// neither, both pointers stay null.
XInputLibrary::XInputLibrary() {
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
    module_ = loadFromSystem(name);
    if (module_ == nullptr) {
      continue;
    }
    getState_ = reinterpret_cast<void*>(GetProcAddress(module_, "XInputGetState"));
    if (getState_ != nullptr) {
      return;
    }
    FreeLibrary(module_);
    module_ = nullptr;
  }
}

XInputLibrary::~XInputLibrary() {
  if (module_ != nullptr) {
    FreeLibrary(module_);
  }
}

XInputCalls XInputLibrary::calls() const {
  if (getState_ == nullptr) {
    return {};
  }
  // The lambda captures the bare function pointer, not this object, so it only works while the
  // module is still loaded.
  const auto getState = reinterpret_cast<GetStateFn>(getState_);
  return {[getState](std::uint32_t slot, XInputPadState& state) -> std::uint32_t {
    // Fields are copied only on ERROR_SUCCESS; on any error `state` is left as the caller passed
    // it, and the error code goes back.
    XINPUT_STATE read{};
    const DWORD result = getState(slot, &read);
    if (result == ERROR_SUCCESS) {
      state.packet = read.dwPacketNumber;
      state.buttons = read.Gamepad.wButtons;
      state.leftTrigger = read.Gamepad.bLeftTrigger;
      state.rightTrigger = read.Gamepad.bRightTrigger;
      state.thumbLX = read.Gamepad.sThumbLX;
      state.thumbLY = read.Gamepad.sThumbLY;
      state.thumbRX = read.Gamepad.sThumbRX;
      state.thumbRY = read.Gamepad.sThumbRY;
    }
    return result;
  }};
}

}  // namespace platform::win32

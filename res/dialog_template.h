// A dialog template: the layout of one wizard page or dialog as data, in
// dialog units, for the wizard to build its widgets from.
//
// A dialog unit is a quarter of the dialog font's average character width
// across and an eighth of its height down, so a template keeps its shape in
// any font; the wizard converts with the metrics of `font_name` at
// `font_size` points. Every control's rectangle lies inside the template's
// `width` by `height`. Controls are listed in tab order, which is also the
// order they are created in. Within one template every control id is unique,
// except kIdcStatic, which any number of labels and frames share because
// nothing refers to them. A radio group runs from a control marked
// kGroupStart through the radio buttons that directly follow it.
#pragma once

#include <cstdint>
#include <span>

namespace res {

enum class ControlKind {
  kStaticText,  // one line; a label two lines tall or more wraps at its width
  kGroupBox,    // a frame with a title; holds no controls of its own
  kEdit,
  kPushButton,
  kDefaultPushButton,  // pressed by Enter
  kCheckBox,
  kRadioButton,
  kComboBox,  // the height includes the dropped-down list
  kListBox,
  kProgressBar,
  kPreviewGrid,  // the wizard's preview grid, a custom control
};

// Control flags: a bit set, one bit per style that changes behaviour.
using ControlFlags = std::uint32_t;
inline constexpr ControlFlags kTabStop = 1u << 0;        // Tab stops here
inline constexpr ControlFlags kGroupStart = 1u << 1;     // first of a radio group
inline constexpr ControlFlags kRightAligned = 1u << 2;   // text against the right edge
inline constexpr ControlFlags kCentred = 1u << 3;        // text centred across
inline constexpr ControlFlags kAutoHScroll = 1u << 4;    // text scrolls past the width
inline constexpr ControlFlags kVScroll = 1u << 5;        // list has a vertical scroll bar
inline constexpr ControlFlags kSorted = 1u << 6;         // list keeps its entries sorted
inline constexpr ControlFlags kNotify = 1u << 7;         // list reports selection changes
inline constexpr ControlFlags kAutoCheck = 1u << 8;      // a click toggles the box itself
inline constexpr ControlFlags kEditableField = 1u << 9;  // combo box field takes typed text

struct DialogRect {
  int x;
  int y;
  int width;
  int height;
};

struct Control {
  int id;
  ControlKind kind;
  const char* text;  // "&" marks the mnemonic letter
  DialogRect place;
  ControlFlags flags;

  constexpr bool Has(ControlFlags flag) const { return (flags & flag) != 0; }
};

enum class DialogKind {
  kChildPage,  // a wizard page: no frame of its own, its caption titles the wizard
  kPopup,      // a window of its own with caption, system menu and modal frame
};

struct DialogTemplate {
  int id;
  const char* caption;
  const char* font_name;
  int font_size;  // points
  int width;
  int height;
  DialogKind kind;
  bool starts_hidden;  // created invisible; its owner shows it when ready
  std::span<const Control> controls;
};

}  // namespace res

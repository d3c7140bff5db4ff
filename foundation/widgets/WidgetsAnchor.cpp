// The screen toolkit fills this library.
namespace foundation_widgets_anchor { int placeholder = 0; }

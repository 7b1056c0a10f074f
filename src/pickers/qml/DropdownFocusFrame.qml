import QtQuick
import VelbraZevi

// The ring that shows which control of a dropdown has the keyboard focus.
FocusRing {}

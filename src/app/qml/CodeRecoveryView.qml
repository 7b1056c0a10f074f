import QtQuick
import VelbraZevi

// Recovery of a forgotten session code by security questions.
Item {
    id: root
    objectName: "codeRecoveryView"
    required property ContentView contentView
}

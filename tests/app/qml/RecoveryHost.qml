import QtQuick
import VelbraZevi

// The lock screen of an open session with the recovery card over it, as the
// window stacks them.
Item {
    id: host
    required property ContentView contentView
    LockScreenView {
        anchors.fill: parent
        contentView: host.contentView
    }
    CodeRecoveryView {
        anchors.fill: parent
        contentView: host.contentView
    }
}

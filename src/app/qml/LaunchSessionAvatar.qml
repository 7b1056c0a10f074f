import QtQuick
import VelbraZevi

// The 84-point picture of a session on the launch screen: its preset image,
// else its photo, else a blue-violet circle with a person.
Item {
    id: root
    required property LaunchPalette look
    property string presetSource: ""
    property string photoSource: ""
    // The picker's tiles draw an undecodable photo as a faint circle; the lock
    // page falls back to the placeholder.
    property bool photoKeepsItsPlace: false

    implicitWidth: 84
    implicitHeight: 84

    readonly property bool showsPreset: preset.ready
    readonly property bool showsPhoto: !showsPreset && root.photoSource !== "" && (root.photoKeepsItsPlace || photo.ready)

    CircleImage {
        id: preset
        objectName: "avatarPreset"
        anchors.fill: parent
        source: root.presetSource
    }
    Loader {
        anchors.fill: parent
        active: root.photoSource !== "" && root.photoKeepsItsPlace && !root.showsPreset
        sourceComponent: RecentEntryAvatar {
            source: root.photoSource
            size: root.width
        }
    }
    CircleImage {
        id: photo
        objectName: "avatarPhoto"
        anchors.fill: parent
        visible: !root.photoKeepsItsPlace && !root.showsPreset
        source: root.photoKeepsItsPlace ? "" : root.photoSource
    }
    Item {
        objectName: "avatarPlaceholder"
        anchors.fill: parent
        visible: !root.showsPreset && !root.showsPhoto
        GradientRect {
            anchors.fill: parent
            radius: width / 2
            fillAxis: GradientRect.Diagonal
            fillColors: [root.look.withAlpha(root.look.accent, root.look.dark ? 0.35 : 0.22),
                         root.look.withAlpha(root.look.violet, root.look.dark ? 0.35 : 0.22)]
        }
        SymbolIcon {
            anchors.centerIn: parent
            symbol: "person.fill"
            size: 30
            color: root.look.accent
        }
    }
}

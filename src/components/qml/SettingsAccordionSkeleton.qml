import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The placeholder of a settings sheet while it prepares its drafts: one open
// section with its rows, then the closed sections.
ColumnLayout {
    id: root
    property int openRowCount: 3
    property int collapsedSectionCount: 2

    objectName: "settingsAccordionSkeleton"
    spacing: 18

    SkeletonBlock {
        objectName: "skeletonSectionHeader"
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        cornerRadius: 18
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        spacing: 12
        LayoutRepeater {
            model: Math.max(0, root.openRowCount)
            delegate: SkeletonTagRow { Layout.fillWidth: true }
        }
        RowLayout {
            objectName: "skeletonAddRow"
            Layout.fillWidth: true
            spacing: 12
            SkeletonBlock { Layout.fillWidth: true; Layout.preferredHeight: 28; cornerRadius: 7 }
            SkeletonBlock { Layout.preferredWidth: 160; Layout.preferredHeight: 28; cornerRadius: 7 }
            SkeletonBlock { Layout.preferredWidth: 110; Layout.preferredHeight: 28; cornerRadius: 14 }
        }
    }
    LayoutRepeater {
        model: Math.max(0, root.collapsedSectionCount)
        delegate: SkeletonBlock {
            objectName: "skeletonCollapsedSection"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            cornerRadius: 18
        }
    }
}

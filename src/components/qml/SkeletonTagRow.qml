import QtQuick
import QtQuick.Layouts
import VelbraZevi

// The placeholder of one row of a tag list editor.
RowLayout {
    objectName: "skeletonTagRow"
    spacing: 12
    SkeletonBlock { Layout.fillWidth: true; Layout.preferredHeight: 28; cornerRadius: 7 }
    SkeletonBlock { Layout.preferredWidth: 160; Layout.preferredHeight: 28; cornerRadius: 7 }
    SkeletonBlock { Layout.preferredWidth: 14; Layout.preferredHeight: 14; cornerRadius: 7 }
    SkeletonBlock { Layout.preferredWidth: 28; Layout.preferredHeight: 28; cornerRadius: 8 }
    SkeletonBlock { Layout.preferredWidth: 28; Layout.preferredHeight: 28; cornerRadius: 8 }
    SkeletonBlock { Layout.preferredWidth: 110; Layout.preferredHeight: 28; cornerRadius: 14 }
}

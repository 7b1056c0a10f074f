import QtQuick
import VelbraZevi

// A section's own page, as a section's folder provides it.
Item {
    objectName: "testSectionPage"
    required property ContentView contentView
    readonly property SectionState section: contentView.section("projects")
}

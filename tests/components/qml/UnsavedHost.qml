import QtQuick
import VelbraZevi

// A sheet guarded by the unsaved-changes card.
Item {
    id: host
    width: 800
    height: 600
    required property UnsavedChangesGuard guard

    UnsavedChangesAlert {
        objectName: "unsavedAlert"
        guard: host.guard
    }
}

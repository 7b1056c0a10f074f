import QtQuick
import VelbraZevi

// "Quitter sans enregistrer ?" over a sheet, driven by an UnsavedChangesGuard:
// "Enregistrer" saves then closes the form when the save went through,
// "Annuler" keeps the form open, "Quitter" closes it without saving.
//   UnsavedChangesAlert { guard: contentView.components.unsavedChanges }
AppAlert {
    id: root
    property UnsavedChangesGuard guard: null

    isPresented: guard !== null && guard.showUnsavedChangesAlert
    build: () => Alerts.unsavedChangesAlert(root.guard)
    onDismissed: if (guard) guard.showUnsavedChangesAlert = false
}

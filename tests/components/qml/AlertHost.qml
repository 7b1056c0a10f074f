import QtQuick
import VelbraZevi

Item {
    id: host
    width: 800
    height: 600
    property bool flag: false
    property int saves: 0
    property string status: "initial"

    AppAlert {
        id: alert
        objectName: "boolAlert"
        isPresented: host.flag
        build: () => config
        onDismissed: host.flag = false
    }
    AppAlertConfig {
        id: config
        icon: "trash"
        iconColor: "red"
        title: "Supprimer " + host.status
        message: "Cette action est définitive."
        AppDialogButton { label: "Annuler"; role: AppDialogButton.Cancel; onTriggered: host.status = "cancelled" }
        AppDialogButton { label: "Supprimer"; role: AppDialogButton.Destructive; onTriggered: host.saves++ }
    }
}

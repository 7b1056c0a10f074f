import QtQuick
import VelbraZevi

// The dashboard, in a vertical scroll view.
Item {
    objectName: "dashboardPage"
    required property ContentView contentView

    ComingSoonNotice {
        title: "Tableau de bord"
        symbol: "square.grid.2x2"
        message: "Cette page arrive bientôt : elle sera disponible dans une prochaine version de Velbra Zevi."
    }
}

import QtQuick
import VelbraZevi

// Rounded rectangles on a white page, as the window draws them: two cards of
// one look, a bordered diagonal one, a fractional one, and two with a picture
// of their own (animated bands), one half seen through a clipping parent.
Rectangle {
    color: "white"

    GradientRect {
        objectName: "firstCard"
        x: 20; y: 20; width: 300; height: 120
        radius: 22
        fillAxis: GradientRect.Vertical
        fillColors: ["#3355cc", "#cc5533"]
    }
    GradientRect {
        objectName: "secondCard"
        x: 340; y: 20; width: 300; height: 120
        radius: 22
        fillAxis: GradientRect.Vertical
        fillColors: ["#3355cc", "#cc5533"]
    }
    GradientRect {
        objectName: "bordered"
        x: 20; y: 170; width: 260; height: 160
        radius: 30
        fillColors: ["#20a040", "#f0e010", "#1030c0"]
        borderColors: ["#000000", "#ffffff"]
        borderWidth: 3
    }
    GradientRect {
        objectName: "fractional"
        x: 300.5; y: 170.25; width: 201.5; height: 90.75
        radius: 12
        fillAxis: GradientRect.Custom
        startPoint: Qt.point(0.2, 0)
        endPoint: Qt.point(0.9, 1)
        fillColors: ["#ff0000", "#0000ff"]
    }
    GradientRect {
        objectName: "ownPicture"
        x: 520.5; y: 170.5; width: 160; height: 80
        radius: 10
        sharesPicture: false
        fillAxis: GradientRect.Horizontal
        fillColors: ["#ff8000", "#008080"]
        borderColors: ["#202020"]
        borderWidth: 2
    }
    Item {
        objectName: "halfSeen"
        x: 320; y: 280; width: 120; height: 60
        clip: true
        opacity: 0.5

        GradientRect {
            objectName: "clipped"
            x: -20; y: 10; width: 200; height: 70
            radius: 16
            sharesPicture: false
            fillAxis: GradientRect.Custom
            startPoint: Qt.point(0.1, 0.5)
            endPoint: Qt.point(0.7, 0.5)
            fillColors: ["#0000ff", "#ff0000", "#00ff00"]
        }
    }
}

// A picture in a Flickable with a top and a left ruler that follow it and the pointer over it,
// counting the picture's pixels.
import QtQuick
import Zelk.Ruler

Rectangle {
    id: window
    width: 640
    height: 420
    color: "#202428"

    Ruler {
        id: top
        x: left.width
        width: parent.width - x
        flickable: view
        measure: Ruler.Pixel
        scaleFactor: 1
        measureText: "px"
    }

    Ruler {
        id: left
        kind: Ruler.Left
        y: top.height
        height: parent.height - y
        flickable: view
        measure: Ruler.Pixel
        scaleFactor: 1
        measureText: "px"
    }

    Flickable {
        id: view
        objectName: "view"
        x: left.width
        y: top.height
        width: parent.width - x
        height: parent.height - y
        contentWidth: picture.width
        contentHeight: picture.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // One picture pixel a logical pixel at every device pixel ratio.
        Image {
            id: picture
            source: "image://example/landscape"
            width: 2400
            height: 1600
        }
    }
}

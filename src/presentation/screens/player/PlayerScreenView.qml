import QtQuick
import Zentu

// The player. Until it is built: names what it was asked to play and from where.
PlaceholderPage {
    property var home
    property string title
    property string episodeTitle
    property string streamUrl
    property string imageUrl
    property string mediaId
    property string mediaType
    property real startPositionMs: 0
    property var genres: []
    property string nextEpisodeTitle
    property bool hasNextEpisode: false
    property bool hasPreviousEpisode: false

    objectName: "playerScreenView"
    icon: "play"
    heading: title
    details: {
        const lines = [];
        if (episodeTitle !== "")
            lines.push(episodeTitle);
        const seconds = Math.floor(startPositionMs / 1000);
        lines.push("Continuar desde " + Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0"));
        return lines;
    }
    description: "El reproductor a pantalla completa, con pistas de audio y subtítulos, llegará en una próxima versión."
}

/*
 * Builds video clips with ffmpeg and caches them on disk by name. The recipe is spelled into the
 * file name, so a file already there is returned without running ffmpeg. Otherwise generated
 * inputs, plus a written subtitle file if wanted, are encoded in a temporary directory and the
 * result is renamed into place. The name holds only the recipe, so after a change to the ffmpeg
 * arguments, clips already on disk are still returned until deleted.
 */
#include "TestClips.h"

#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtDebug>

namespace zentu::test {

namespace {

// Splits milliseconds into SubRip's zero-padded fields: 61900 gives 00:01:01,900.
QString srtTime(int millis) {
    return QStringLiteral("%1:%2:%3,%4")
        .arg(millis / 3600000, 2, 10, QLatin1Char('0'))
        .arg(millis / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(millis / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(millis % 1000, 3, 10, QLatin1Char('0'));
}

// Writes one cue per second, each ending 100 ms before the next begins: the second runs from
// 00:00:01,000 to 00:00:01,900. Zero seconds gives an empty text.
QString subtitleText(int seconds) {
    QString text;
    for (int i = 0; i < seconds; ++i) {
        text += QStringLiteral("%1\n%2 --> %3\nSubtítulo de prueba, segundo %4\n\n")
                    .arg(i + 1)
                    .arg(srtTime(i * 1000), srtTime(i * 1000 + 900))
                    .arg(i + 1);
    }
    return text;
}

} // namespace

QString TestClips::path(const Recipe &recipe) {
    // Without a build directory in the environment, clips go under the system's temporary
    // directory.
    const QString base = binaryDir().isEmpty() ? QDir::tempPath() : binaryDir();
    QDir dir(base + QStringLiteral("/test-clips"));
    dir.mkpath(QStringLiteral("."));
    // The default recipe gives clip-10s-256x144-10fps.mkv.
    const QString name = QStringLiteral("clip-%1s-%2x%3-%4fps%5%6.mkv")
                             .arg(recipe.seconds)
                             .arg(recipe.size.width())
                             .arg(recipe.size.height())
                             .arg(recipe.frameRate)
                             .arg(recipe.subtitles ? QStringLiteral("-subs") : QString(),
                                  recipe.audio ? QString() : QStringLiteral("-silent"));
    QString target = dir.filePath(name);
    if (QFile::exists(target))
        return target;

    // Placed beside the finished clips so the final rename stays on one file system; removed with
    // its contents on return.
    QTemporaryDir work(dir.filePath(QStringLiteral("work-XXXXXX")));
    const QString seconds = QString::number(recipe.seconds);
    const QString size = QStringLiteral("%1x%2").arg(recipe.size.width()).arg(recipe.size.height());
    QStringList arguments{
        QStringLiteral("-nostdin"),
        QStringLiteral("-hide_banner"),
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=%1:r=%2:d=%3").arg(size).arg(recipe.frameRate).arg(seconds)};
    if (recipe.audio)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=f=440:d=%1").arg(seconds);
    if (recipe.subtitles) {
        const QString srt = work.filePath(QStringLiteral("subs.srt"));
        QFile file(srt);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(subtitleText(recipe.seconds).toUtf8());
        file.close();
        arguments << QStringLiteral("-i") << srt;
    }
    // Maps follow the order of the inputs above: video is 0, the tone 1, and subtitles 2, or 1
    // when the clip is silent.
    arguments << QStringLiteral("-map") << QStringLiteral("0:v");
    if (recipe.audio)
        arguments << QStringLiteral("-map") << QStringLiteral("1:a");
    if (recipe.subtitles)
        arguments << QStringLiteral("-map")
                  << (recipe.audio ? QStringLiteral("2:s") : QStringLiteral("1:s"));
    // The -g value caps the keyframe distance at two seconds, 20 frames at 10 fps.
    arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
              << QStringLiteral("ultrafast") << QStringLiteral("-pix_fmt")
              << QStringLiteral("yuv420p") << QStringLiteral("-g")
              << QString::number(recipe.frameRate * 2);
    if (recipe.audio)
        arguments << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
                  << QStringLiteral("64k") << QStringLiteral("-metadata:s:a:0")
                  << QStringLiteral("language=spa");
    if (recipe.subtitles)
        arguments << QStringLiteral("-c:s") << QStringLiteral("srt")
                  << QStringLiteral("-metadata:s:s:0") << QStringLiteral("language=spa")
                  << QStringLiteral("-disposition:s:0") << QStringLiteral("default");
    // Encoding under a temporary path keeps a half-written clip from being taken for a finished
    // one.
    const QString partial = work.filePath(name);
    arguments << QStringLiteral("-f") << QStringLiteral("matroska") << partial;

    QProcess ffmpeg;
    // Merged so that readAll below also returns ffmpeg's error output.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // The wait also returns false if ffmpeg cannot start or runs past two minutes.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg could not make" << name << ffmpeg.readAll();
        return {};
    }
    // Another test process may have made it meanwhile: either copy is the same clip.
    if (!QFile::rename(partial, target) && !QFile::exists(target))
        return {};
    return target;
}

} // namespace zentu::test

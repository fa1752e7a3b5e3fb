/*
 * Turns a source number, a height and a profile into an ffmpeg command that draws a demo clip from
 * generated pictures and tones, so no media files are needed. The constructor fixes size, length,
 * rate and track lists; ffmpegArguments() then writes the subtitle and chapter files and builds
 * the command from those same lists. Track order carries through everything: it decides the input
 * numbers, the -map options and the output stream numbers that the metadata refers to. Source
 * numbers start at 1.
 */
#include "ClipRecipe.h"

#include <filesystem>
#include <fstream>

namespace zentu::devserver {

namespace {
// Splits milliseconds into hours, minutes, seconds and remainder: 3723004 with ',' gives
// "01:02:03,004". SRT wants the comma before the milliseconds.
std::string timestamp(int millis, char separator) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d%c%03d", millis / 3600000, millis / 60000 % 60,
                  millis / 1000 % 60, separator, millis % 1000);
    return text;
}

// Returns the first font that exists, or an empty string, in which case ffmpegArguments() leaves
// the on-screen clock out and the clip is still made.
std::string fontFile() {
    for (const char *candidate : {"/usr/share/fonts/opentype/inter/Inter-Bold.otf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
        if (std::filesystem::exists(candidate))
            return candidate;
    return {};
}

constexpr const char *kLines[] = {"¿Has oído eso?",
                                  "No deberíamos estar aquí.",
                                  "Mañana será otro día.",
                                  "Te lo prometo.",
                                  "¡Corre, no mires atrás!",
                                  "Esto no ha terminado.",
                                  "Siempre supe que volverías.",
                                  "¿Dónde está el mapa?",
                                  "Nadie me lo había contado."};
constexpr const char *kSdhLines[] = {
    "[soft music playing]",    "Did you hear that?",    "[door creaks]",
    "We shouldn't be here.",   "[thunder rumbles]",     "I promise.",
    "[footsteps approaching]", "Run, don't look back!", "[wind howling]"};
} // namespace

ClipRecipe::ClipRecipe(int source, int height, const std::string &profile)
    : m_source(source)
    , m_tiny(profile == "tiny") {
    // Heights 1080, 720 and anything else shrink to 180, 144 and 108, which give widths of 320,
    // 256 and 192.
    if (m_tiny || profile == "small") {
        // Small frames, made in about a second for tests: a few seconds long ("tiny"), or
        // as long as a real run's ("small"), for journeys that must stop mid-title.
        m_height = height == 1080 ? 180 : height == 720 ? 144 : 108;
        // Sources differ in length except under "tiny", where each clip lasts 4 seconds.
        m_duration = m_tiny ? 4 : source == 1 ? 60 : source == 2 ? 75 : 90;
        m_rate = 10;
    } else {
        m_height = height;
        m_duration = source == 1 ? 60 : source == 2 ? 75 : 90;
        m_rate = 24;
    }
    m_width = m_height * 16 / 9;
    // The yuv420p format used for encoding halves the colour planes, so the width must be even:
    // height 480 gives 853, raised here to 854.
    m_width += m_width % 2;
    if (source == 2) {
        m_audio = {{"spa", "Latino"}, {"eng", "Original"}};
        m_subtitles = {{"spa", "Español"}, {"eng", "SDH"}};
    } else if (source == 3) {
        // The same tracks as the first picture in another order, so consecutive episodes of
        // a show differ in their track numbers and a remembered choice must find its track by
        // what it is.
        m_audio = {{"jpn", "Original", true}, {"spa", "Castellano"}, {"spa", "Latino"}};
        m_subtitles = {{"eng", "SDH"}, {"spa", "Español"}, {"spa", "Forzados"}};
    } else {
        m_audio = {{"spa", "Latino"}, {"spa", "Castellano"}, {"jpn", "Original", true}};
        m_subtitles = {{"spa", "Forzados"}, {"spa", "Español"}, {"eng", "SDH"}};
    }
}

// Returns a lavfi filter graph as text. Seeds are fixed where a filter takes one here, so the same
// recipe draws the same pictures. The caller may append further filters after a comma.
std::string ClipRecipe::videoSource() const {
    const std::string size = std::to_string(m_width) + "x" + std::to_string(m_height);
    const std::string rate = std::to_string(m_rate);
    const std::string length = std::to_string(m_duration);
    switch (m_source) {
    case 1:
        return "testsrc2=s=" + size + ":r=" + rate + ":d=" + length;
    case 2:
        return "gradients=s=" + size + ":r=" + rate + ":d=" + length +
               ":c0=0x0a2a6b:c1=0x6b0a5a:c2=0x0a6b4f:n=3:seed=7:speed=0.02";
    // This filter has no length of its own and would run forever, hence the trim at the end; the
    // other two take a duration directly. At 1920x1080 the game runs on a 480x270 grid.
    default:
        // The game of life is cheap to compute at a low size and scaled up without blur.
        return "life=s=" + std::to_string(m_width / 4) + "x" + std::to_string(m_height / 4) +
               ":r=" + rate +
               ":mold=10:ratio=0.2:seed=42:life_color=#64D2FF:"
               "death_color=#1a1a40:mold_color=#0b0b1a,scale=" +
               size + ":flags=neighbor,trim=duration=" + length;
    }
}

// Builds one SRT track. A cue starts at each step and stays for three quarters of it, leaving a
// gap before the next: 3 seconds shown and 1 empty, or 750 and 250 ms for tiny clips.
std::string ClipRecipe::subtitleText(const std::string &kind) const {
    std::string text;
    const int step = m_tiny ? 1000 : 4000;
    int index = 1;
    // A cue starts only if more than half a step remains. For 75 seconds the last one starts at
    // 72000 ms and ends at exactly 75000; for 90 seconds a start at 88000 is refused, so the last
    // is at 84000.
    for (int start = 0; start + step / 2 < m_duration * 1000; start += step) {
        const int cue = start / step;
        std::string line;
        if (kind == "Forzados") {
            // Forced subtitles only translate signs, so they are sparse.
            if (cue % 3 != 0)
                continue;
            line = "[Letrero: Estación " + std::to_string(cue + 1) + "]";
        } else if (kind == "SDH") {
            line = kSdhLines[cue % std::size(kSdhLines)];
        } else {
            line = kLines[cue % std::size(kLines)];
        }
        // The index grows only for cues that are written, so numbering stays consecutive when
        // forced cues are skipped: cues 0 and 3 become entries 1 and 2.
        text += std::to_string(index++) + "\n" + timestamp(start, ',') + " --> " +
                timestamp(start + step * 3 / 4, ',') + "\n" + line + "\n\n";
    }
    return text;
}

// Builds an FFMETADATA file with four equal chapters, picking the names by source number.
std::string ClipRecipe::chapterText() const {
    // Two of the three pictures carry an opening, so "Saltar intro" shows on some episodes
    // and not on others: at the start, and after a cold open.
    constexpr const char *kNames[][4] = {{"Opening", "Nudo", "Desenlace", "Créditos"},
                                         {"Inicio", "Nudo", "Desenlace", "Créditos"},
                                         {"Prólogo", "Apertura", "Nudo", "Créditos"}};
    const auto &names = kNames[(m_source - 1) % 3];
    std::string text = ";FFMETADATA1\ntitle=ZENTU demo " + std::to_string(m_source) + "\n";
    const int total = m_duration * 1000;
    for (int i = 0; i < 4; ++i) {
        // Each end is computed just like the next start, so chapters meet without gap or overlap:
        // 75 seconds split at 18750, 37500 and 56250 ms.
        text += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + std::to_string(total * i / 4) +
                "\nEND=" + std::to_string(total * (i + 1) / 4) + "\ntitle=" + names[i] + "\n";
    }
    return text;
}

// Builds the command in the order ffmpeg needs: all inputs first, then the mappings and output
// options, with the output path last. Each element is one whole argument, so paths need no shell
// quoting. `workDir` must already exist, since opening a file does not create directories.
std::vector<std::string> ClipRecipe::ffmpegArguments(const std::string &workDir,
                                                     const std::string &output) const {
    std::vector<std::string> args = {"nice",         "-n",        "10",    "ffmpeg", "-nostdin",
                                     "-hide_banner", "-loglevel", "error", "-y"};
    std::string video = videoSource();
    if (const std::string font = fontFile(); !font.empty()) {
        const int size = std::max(10, m_height / 18);
        // The filter joins the chain from videoSource(). The colon inside pts is escaped because a
        // bare one would end the option. The size has a floor of 10 so that small frames stay
        // readable: height 1080 gives 60, while 108 would give 6.
        video +=
            ",drawtext=fontfile=" + font + ":text='ZENTU %{pts\\:hms}':x=" + std::to_string(size) +
            ":y=" + std::to_string(size) + ":fontsize=" + std::to_string(size) +
            ":fontcolor=white:box=1:boxcolor=black@0.45:boxborderw=" + std::to_string(size / 3);
    }
    args.insert(args.end(), {"-f", "lavfi", "-i", video});
    // One pitch per audio track, so that a switch of track can be heard. A fourth track would need
    // a fourth entry here.
    const int frequencies[] = {440, 330, 523};
    for (size_t i = 0; i < m_audio.size(); ++i) {
        args.insert(args.end(), {"-f", "lavfi", "-i",
                                 "sine=frequency=" + std::to_string(frequencies[i]) +
                                     ":beep_factor=" + std::to_string(i + 2) +
                                     ":duration=" + std::to_string(m_duration)});
    }
    for (size_t i = 0; i < m_subtitles.size(); ++i) {
        const std::string path = workDir + "/sub" + std::to_string(i) + ".srt";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before ffmpeg can be started.
        std::ofstream(path) << subtitleText(m_subtitles[i].title);
        args.insert(args.end(), {"-i", path});
    }
    const std::string chapters = workDir + "/chapters.txt";
    std::ofstream(chapters) << chapterText();
    args.insert(args.end(), {"-i", chapters});

    // Inputs are numbered in the order they were added: video 0, then audio, subtitles and
    // chapters. With three audio and three subtitle tracks these are 1 to 3, 4 to 6 and 7.
    const size_t chapterInput = 1 + m_audio.size() + m_subtitles.size();
    args.insert(args.end(), {"-map", "0:v"});
    for (size_t i = 0; i < m_audio.size(); ++i)
        args.insert(args.end(), {"-map", std::to_string(1 + i) + ":a"});
    for (size_t i = 0; i < m_subtitles.size(); ++i)
        args.insert(args.end(), {"-map", std::to_string(1 + m_audio.size() + i) + ":s"});
    // Takes the chapters and the clip title from the metadata file and not from the generated
    // inputs.
    args.insert(args.end(), {"-map_chapters", std::to_string(chapterInput), "-map_metadata",
                             std::to_string(chapterInput)});
    // Stereo AAC is the default for all audio tracks. The -g value allows at most two seconds
    // between keyframes, 48 frames at 24 a second, which keeps seeking quick.
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g",
                             std::to_string(m_rate * 2), "-c:a", "aac", "-b:a", "96k", "-ac", "2",
                             "-c:s", "srt", "-t", std::to_string(m_duration)});
    for (size_t i = 0; i < m_audio.size(); ++i) {
        const std::string index = std::to_string(i);
        // ffmpeg applies the last option that matches a stream, so these per-track settings must
        // come after the general audio ones.
        if (m_audio[i].surround)
            args.insert(args.end(),
                        {"-c:a:" + index, "eac3", "-b:a:" + index, "192k", "-ac:a:" + index, "6"});
        const std::string stream = "s:a:" + index;
        // The first track is marked as default and "0" clears the flag on the rest. Source 3
        // therefore starts in Japanese and the others in Spanish.
        args.insert(args.end(), {"-metadata:" + stream, "language=" + m_audio[i].language,
                                 "-metadata:" + stream, "title=" + m_audio[i].title,
                                 "-disposition:a:" + std::to_string(i), i == 0 ? "default" : "0"});
    }
    for (size_t i = 0; i < m_subtitles.size(); ++i) {
        const std::string stream = "s:s:" + std::to_string(i);
        // The title decides the flag, so it must match the spelling used in the constructor and in
        // subtitleText().
        const bool forced = m_subtitles[i].title == "Forzados";
        args.insert(args.end(), {"-metadata:" + stream, "language=" + m_subtitles[i].language,
                                 "-metadata:" + stream, "title=" + m_subtitles[i].title,
                                 "-disposition:s:" + std::to_string(i), forced ? "forced" : "0"});
    }
    // The container is named outright, so it does not depend on the extension of the output path.
    args.insert(args.end(), {"-f", "matroska", output});
    return args;
}

} // namespace zentu::devserver

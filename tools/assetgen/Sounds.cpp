// SPDX-License-Identifier: MIT
#include "AssetGen.h"
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio; // of the note's frequency
    double amplitude; // relative
    double decay; // extra decay per second on top of the note's own
};

struct Note {
    double start; // seconds
    double length; // seconds, release included
    double freq; // Hz at the start
    double freqEnd; // Hz at the end (a glide); 0 keeps the pitch
    double gain;
    double attack; // seconds
    double decay; // exponential decay per second after the attack
};

// Soft attack and release shaped by a raised cosine: no corner in the
// waveform's envelope, so no click at either end of a note.
double rampUp(double t, double length)
{
    if (t >= length)
        return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

void addNote(std::vector<double> &mix, const Note &note, const std::vector<Partial> &timbre)
{
    const int first = int(note.start * kRate);
    const int count = int(note.length * kRate);
    const double release = std::min(0.03, note.length * 0.3);
    std::vector<double> phase(timbre.size(), 0.0);
    const double freqEnd = note.freqEnd > 0 ? note.freqEnd : note.freq;
    for (int i = 0; i < count && first + i < int(mix.size()); ++i) {
        const double t = double(i) / kRate;
        const double progress = t / note.length;
        // Exponential glide sounds even across the whole interval.
        const double freq = note.freq * std::pow(freqEnd / note.freq, progress);
        double envelope = note.gain * rampUp(t, note.attack) * std::exp(-note.decay * std::max(0.0, t - note.attack));
        envelope *= rampUp(note.length - t, release);
        double sample = 0;
        for (size_t p = 0; p < timbre.size(); ++p) {
            phase[p] += 2 * kPi * freq * timbre[p].ratio / kRate;
            sample += timbre[p].amplitude * std::exp(-timbre[p].decay * t) * std::sin(phase[p]);
        }
        mix[first + i] += envelope * sample;
    }
}

// Peak-normalised, ended with a short fade, quantised to 16 bits.
std::vector<int16_t> finish(std::vector<double> mix, double peak)
{
    double highest = 0;
    for (double s : mix)
        highest = std::max(highest, std::abs(s));
    const int fade = std::min<int>(mix.size(), kRate / 100);
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double s = highest > 0 ? mix[i] / highest * peak : 0;
        const size_t fromEnd = mix.size() - 1 - i;
        if (fromEnd < size_t(fade))
            s *= rampUp(double(fromEnd), fade);
        pcm[i] = int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
    }
    return pcm;
}

void put16(QByteArray &out, uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, uint32_t v)
{
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

bool writeWave(const QString &file, const std::vector<int16_t> &pcm)
{
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data", 4);
    put32(out, dataBytes);
    for (int16_t s : pcm)
        put16(out, uint16_t(s));

    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

std::vector<double> silence(double seconds)
{
    return std::vector<double>(size_t(seconds * kRate), 0.0);
}

// Bell-like: a bright second partial that dies away faster than the body.
const std::vector<Partial> kChime{{1.0, 1.0, 0.0}, {2.0, 0.35, 6.0}, {3.0, 0.12, 10.0}, {4.2, 0.05, 18.0}};
// Glassy, for the thank-you: slightly inharmonic upper partial.
const std::vector<Partial> kGlass{{1.0, 1.0, 0.0}, {2.76, 0.28, 7.0}, {5.4, 0.08, 16.0}};
// Plain and round, for the blip and the question.
const std::vector<Partial> kSoft{{1.0, 1.0, 0.0}, {2.0, 0.12, 4.0}};
// Hollow, reed-like odd harmonics: a low buzz that reads as "no".
const std::vector<Partial> kHollow{{1.0, 1.0, 0.0}, {3.0, 0.30, 2.0}, {5.0, 0.12, 4.0}, {7.0, 0.05, 6.0}};
// A tick: a short high tone with a noisy-sounding cluster.
const std::vector<Partial> kTick{{1.0, 1.0, 0.0}, {1.47, 0.6, 0.0}, {2.31, 0.4, 0.0}};

std::vector<int16_t> arpeggio(const std::vector<double> &freqs, double step, double total)
{
    auto mix = silence(total);
    for (size_t i = 0; i < freqs.size(); ++i) {
        const double start = 0.005 + i * step;
        addNote(mix, {start, total - start - 0.01, freqs[i], 0, 1.0, 0.008, 5.5}, kChime);
    }
    return finish(mix, 0.6);
}

std::vector<int16_t> startups()
{
    // C5 E5 G5 C6
    return arpeggio({523.25, 659.26, 783.99, 1046.50}, 0.11, 0.85);
}

std::vector<int16_t> shutDown()
{
    // C6 G5 E5 C5
    return arpeggio({1046.50, 783.99, 659.26, 523.25}, 0.12, 0.85);
}

std::vector<int16_t> working()
{
    auto mix = silence(0.14);
    addNote(mix, {0.005, 0.12, 880.0, 1046.5, 1.0, 0.012, 18.0}, kSoft);
    return finish(mix, 0.45);
}

std::vector<int16_t> cfunable()
{
    auto mix = silence(0.5);
    addNote(mix, {0.005, 0.19, 311.13, 0, 1.0, 0.012, 3.0}, kHollow); // E flat 4
    addNote(mix, {0.20, 0.29, 233.08, 0, 1.0, 0.012, 4.0}, kHollow); // B flat 3
    return finish(mix, 0.55);
}

std::vector<int16_t> cfiles()
{
    auto mix = silence(0.16);
    addNote(mix, {0.004, 0.035, 2400.0, 0, 1.0, 0.0015, 120.0}, kTick);
    addNote(mix, {0.075, 0.035, 2600.0, 0, 0.85, 0.0015, 120.0}, kTick);
    return finish(mix, 0.5);
}

std::vector<int16_t> thankYou()
{
    auto mix = silence(0.85);
    addNote(mix, {0.005, 0.83, 987.77, 0, 0.9, 0.006, 4.5}, kGlass); // B5
    addNote(mix, {0.16, 0.68, 1318.5, 0, 1.0, 0.006, 4.5}, kGlass); // E6
    return finish(mix, 0.55);
}

std::vector<int16_t> inquiry()
{
    auto mix = silence(0.6);
    addNote(mix, {0.005, 0.22, 440.0, 0, 1.0, 0.015, 4.0}, kSoft); // A4
    addNote(mix, {0.2, 0.39, 587.33, 698.46, 1.0, 0.02, 3.5}, kSoft); // D5 gliding up to F5
    return finish(mix, 0.55);
}

} // namespace

bool writeSounds(const QDir &dir)
{
    const struct {
        const char *name;
        std::vector<int16_t> (*make)();
    } cues[] = {
        {"startups", startups}, {"working", working},   {"cfunable", cfunable}, {"ShutDown", shutDown},
        {"cfiles", cfiles},     {"ThankYou", thankYou}, {"inquiry", inquiry},
    };
    for (const auto &cue : cues) {
        if (!writeWave(dir.filePath(QLatin1String(cue.name) + QStringLiteral(".wav")), cue.make()))
            return false;
    }
    return true;
}

} // namespace assetgen

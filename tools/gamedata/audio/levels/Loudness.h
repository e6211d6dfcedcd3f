#pragma once
// Levels of a mono sound as the ear and the loudspeaker meet them.
//
// Loudness is K-weighted in the manner of ITU-R BS.1770: a high shelf of about +4 dB above
// 1.5 kHz (the head) and a high-pass at about 38 Hz (the ear's weak bass), then the mean square
// over 400 ms windows, in LUFS. A sound effect is judged by its loudest window (the "maximum
// momentary loudness"): that is what jumps out of the game, however short the sound is. A sound
// shorter than a window counts as followed by silence, so a click measures quieter than a tone.
#include <vector>

namespace levels {

// Full scale amplitude as decibels; a silent signal gives a very low finite number.
double decibels(double amplitude);

double peakDbfs(const std::vector<double>& samples);
// The plain root mean square of the whole signal, in dB below full scale.
double rmsDbfs(const std::vector<double>& samples);
// The loudest sample among the last `seconds` of the signal, in dB below full scale.
double tailPeakDbfs(const std::vector<double>& samples, int rate, double seconds);

std::vector<double> kWeighted(const std::vector<double>& samples, int rate);
// The loudest 400 ms of the K-weighted signal (windows 10 ms apart), in LUFS.
double maxMomentaryLoudness(const std::vector<double>& samples, int rate);

}  // namespace levels

#pragma once

#include "audio/DSP/IAudioStream.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::DSP {

using AudioStreams = Containers::TIVector<IAudioStream>;
using ConstAudioStreams = Containers::TIConstVector<IAudioStream>;

// The block-path stream operations. None allocates; each fetches a stream's
// data and stride once and steps through the samples by the stride. Frame
// counts are the caller's: the streams' own counts are not consulted (except
// by ClearStreams), so the caller keeps them within the streams.

// Copies frames 0 .. frames - 1 of source into destination. Nothing happens
// when the destination cannot be written or is the source itself (same data,
// same stride); a source without data copies silence.
void CopyStream(const IAudioStream& source, IAudioStream& destination, int frames);

// CopyStream of source i into destination i, for as many streams as both have.
void CopyStreams(const ConstAudioStreams& source, AudioStreams& destination, int frames);

// Writes output = (second - first) * m + first, frame by frame, for as many
// channels as all three vectors have. Every channel starts from mix, and m
// moves by step after each frame, kept within 0 .. 1 (NaN gives 0), so all
// channels get the same ramp. mix receives the m the channels ended at (it
// stays as it was without any channel). Returns true while that m is neither
// 0 nor 1: the fade is unfinished.
bool CrossFadeStreams(const ConstAudioStreams& first, const ConstAudioStreams& second, AudioStreams& output,
                      int frames, float& mix, float step);

// Writes 0 into every frame of every stream, over each stream's own frame
// count and stride. Streams that cannot be written are left alone.
void ClearStreams(AudioStreams& streams);

} // namespace Tessel::Audio::DSP

#pragma once
// GStreamer pipelines run to their end: a sound played through, a clip written by the encoder.
#include <cstdint>
#include <string>

typedef struct _GstElement GstElement;

namespace platform {

// Waits on the playing pipeline's bus for its end. True when it reached its end; false at an error
// or once `bound` has passed (GStreamer's clock time in nanoseconds; GST_CLOCK_TIME_NONE waits as
// long as it takes).
bool WaitForMediaEnd(GstElement* pipeline, uint64_t bound);

// Runs a pipeline given in GStreamer's launch syntax ("videotestsrc ! ... ! filesink location=…")
// until its end, within `bound`, and takes it down again. GStreamer must be started. True when it
// reached its end; false when it could not be made, failed or ran out of time.
bool RunMediaPipeline(const std::string& description, uint64_t bound);

} // namespace platform

#pragma once
// The demo's recorded broadcasts: a few seconds of moving test pictures, made by GStreamer's own
// encoder when the demo starts, so that a recording chosen on the video page plays.
#include <string>

// The clip as Ogg Theora bytes; empty when the encoder is missing.
std::string DemoVideoClip();

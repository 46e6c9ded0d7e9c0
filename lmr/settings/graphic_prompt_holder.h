#pragma once
// The graphic prompts of the chart pages, kept by the settings object from its construction on. The
// pages that make the prompts own them; the holder only lists them.
#include "platform/base/carray.h"

struct GraphicPromptParam;

struct GraphicPromptHolder {
    CArray<GraphicPromptParam*, GraphicPromptParam*> m_prompts;
};

#include "platform/skin/gif_anim.h"

#include <algorithm>
#include <cstring>

#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

constexpr UINT kFrameTimer = 1;
// Frames without a delay of their own show this long; none shows shorter than the minimum.
constexpr int kDefaultDelayMs = 100;
constexpr int kMinDelayMs = 20;

} // namespace

CGifAnimUI::CGifAnimUI() = default;

LPCSTR CGifAnimUI::GetClass() const {
    return "GifAnimUI";
}

void* CGifAnimUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "GifAnim") == 0 ? this : CLabelUI::GetInterface(name);
}

const SkinPicture* CGifAnimUI::Picture() {
    ImageSpec spec;
    if (m_bkImage.IsEmpty() || !m_manager || !ParseImageSpec(m_bkImage, spec))
        return nullptr;
    return m_manager->GetImage(spec.file);
}

void CGifAnimUI::ScheduleNextFrame() {
    const SkinPicture* picture = Picture();
    if (!m_playing || !m_visible || !picture || picture->frames.size() < 2)
        return;
    const size_t frame = static_cast<size_t>(m_frame) % picture->frames.size();
    const int delay = frame < picture->delays.size() && picture->delays[frame] > 0 ? picture->delays[frame]
                                                                                   : kDefaultDelayMs;
    m_timerRunning = m_manager->SetTimer(this, kFrameTimer, static_cast<UINT>(std::max(delay, kMinDelayMs)));
}

void CGifAnimUI::PlayGif() {
    m_playing = true;
    ScheduleNextFrame();
}

void CGifAnimUI::PauseGif() {
    m_playing = false;
    if (m_timerRunning && m_manager)
        m_manager->KillTimer(this, kFrameTimer);
    m_timerRunning = false;
}

void CGifAnimUI::StopGif() {
    PauseGif();
    m_frame = 0;
    Invalidate();
}

void CGifAnimUI::SetBkImage(LPCSTR image) {
    m_frame = 0;
    CLabelUI::SetBkImage(image);
    if (m_playing) {
        PauseGif();
        PlayGif();
    }
}

void CGifAnimUI::SetVisible(bool visible) {
    CLabelUI::SetVisible(visible);
    if (visible && m_playing && !m_timerRunning)
        ScheduleNextFrame();
    else if (!visible && m_timerRunning && m_manager) {
        m_manager->KillTimer(this, kFrameTimer);
        m_timerRunning = false;
    }
}

bool CGifAnimUI::SetAttribute(LPCSTR name, LPCSTR value) {
    if (std::strcmp(name, "autoplay") == 0)
        return WithBool(value, [&](bool v) { SetAutoPlay(v); });
    return CLabelUI::SetAttribute(name, value);
}

void CGifAnimUI::DoInit() {
    if (m_autoPlay)
        PlayGif();
}

void CGifAnimUI::DoEvent(TEventUI& event) {
    if (event.type != UiEvent::Timer || event.wParam != kFrameTimer) {
        CLabelUI::DoEvent(event);
        return;
    }
    if (m_manager)
        m_manager->KillTimer(this, kFrameTimer);
    m_timerRunning = false;
    if (const SkinPicture* picture = Picture(); picture && !picture->frames.empty())
        m_frame = (m_frame + 1) % static_cast<int>(picture->frames.size());
    Invalidate();
    ScheduleNextFrame();
}

void CGifAnimUI::PaintBkImage(HDC dc) {
    // A picture built before its window existed starts once it is shown.
    if (m_playing && !m_timerRunning)
        ScheduleNextFrame();
    DrawImage(dc, m_bkImage, m_frame);
}

} // namespace DuiLib

#pragma once
// An animated picture: its picture's frames shown in turn, each for its own delay, driven by a
// timer of its window while it is visible (a picture of one frame just stands). Being a label, it
// can also be clickable and show an emoji by name.
#include "platform/skin/label.h"
#include "platform/skin/skin_image.h"

namespace DuiLib {

class CGifAnimUI : public CLabelUI {
public:
    CGifAnimUI();

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    void PlayGif();
    void PauseGif();
    void StopGif();
    bool IsAutoPlay() const { return m_autoPlay; }
    void SetAutoPlay(bool on) { m_autoPlay = on; }
    int GetFrame() const { return m_frame; }

    void SetBkImage(LPCSTR image) override;
    void SetVisible(bool visible = true) override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoInit() override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintBkImage(HDC dc) override;

private:
    // The frames of the picture, null when it has none.
    const SkinPicture* Picture();
    void ScheduleNextFrame();

    bool m_autoPlay = true;
    bool m_playing = false;
    bool m_timerRunning = false;
    int m_frame = 0;
};

} // namespace DuiLib

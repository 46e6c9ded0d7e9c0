#pragma once
// The look the order ticket and the password dialog share: a white face with the title strip's
// picture along its top, and a grey frame round the whole client area drawn over the rest.
class CDC;
class CImageEx;

// The title strip's picture from the skin's files, null when the skin has none.
CImageEx* DialogTitleImage();
// The white face, and the title picture along its top when there is one.
void DrawDialogFace(CDC* dc, const CImageEx* title, int width, int height);
// The grey frame round the client area.
void DrawDialogFrame(CDC* dc, int width, int height);

#pragma once

// An owned font: deleted with its owner. Movable, not copyable.

#include <windows.h>

#include <utility>

class GdiFont {
public:
    GdiFont() = default;
    explicit GdiFont(HFONT font) : font_(font) {}
    GdiFont(GdiFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}
    GdiFont& operator=(GdiFont&& other) noexcept {
        if (this != &other) {
            Reset();
            font_ = std::exchange(other.font_, nullptr);
        }
        return *this;
    }
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;
    ~GdiFont() { Reset(); }

    HFONT Get() const { return font_; }

private:
    void Reset() {
        if (font_ != nullptr) {
            DeleteObject(font_);
            font_ = nullptr;
        }
    }
    HFONT font_ = nullptr;
};

// The platform's default dialog font (the message font of the user's settings) at this DPI.
GdiFont DialogFont(int dpi);

// A named font of this size in points, regular weight; the system picks the nearest it has.
GdiFont NamedFont(const char* face, double points, int dpi);

// Gives the window and all its children the font.
void ApplyFont(HWND window, HFONT font);

// The slide show: saved decoder pictures shown one after the other in the
// decoder window, on timer 2 of the main window. Only one runs at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvd {

constexpr int kSlideShowTimer = 2;
constexpr int kSlideShowMenuItem = 1090;

struct SlideShowRecord {
    bool running = false;
    std::vector<std::string> files;  // names with extension, in showing order
    size_t next = 0;
    int seconds = 5;
    std::string directory;  // ends where the mask's first "*" was
};

const SlideShowRecord& TheSlideShow();

// The slide time "Zeit_Diashow" of section "Optionen": 1 to 98, else 5.
int ReadSlideTime();
void WriteSlideTime(int seconds);

// The names of the pictures matching the page mask, else those of the
// program directory's GRAF folder, in file system order, and the mask that
// found them; false when there are none.
bool ListSlidePictures(std::vector<std::string>& names, std::string& mask);

// The record for a new show (next picture the first); false when empty.
bool SetUpSlideShow(const std::vector<std::string>& files, int seconds);
// Starts the timer for a show set up beforehand, its pictures in the mask's directory.
void StartSlideShow(const std::string& mask);
// Ends a running show; nothing when none runs.
void StopSlideShow();
// Timer 2: the next picture into the decoder window.
void SlideShowStep();

// Command 1090: the dialog on the pictures found, then start or stop.
void SlideShowCommand();

}  // namespace kvd

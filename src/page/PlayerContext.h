#pragma once
// What commands, handlers, element builders and exercises work on: the main window, the content
// loader, the page, the document and the exercises. The main window owns one context and hands
// it down as a parameter; nothing below the shell reaches these objects through a global, so a
// part of the player can be run on a context that a test put together.
class TForm1;
class Tbuffik;
class Tstrana;
class Taplikace;
class ExerciseSet;

// The room of exercise class T in a set (exercises/Exercise.h).
template <class T> T& RoomOf(const ExerciseSet& set);

struct PlayerContext {
    TForm1* form = nullptr;
    Tbuffik* content = nullptr; // set with the page and the document once the title is found
    Tstrana* page = nullptr;
    Taplikace* doc = nullptr;
    ExerciseSet* exercises = nullptr;

    TForm1& Form() const { return *form; }
    Tbuffik& Content() const { return *content; }
    Tstrana& Page() const { return *page; }
    Taplikace& Doc() const { return *doc; }
    // Before a title is loaded (and after it is freed) there is no document to act on.
    bool HasDocument() const { return doc != nullptr; }
    template <class T> T& Room() const { return RoomOf<T>(*exercises); }
};

// Timer-driven animations and the hidden media buttons.
#include "shell/TForm1.h"

void TForm1::Timerluz(TObject*) {
    Timer2.SetEnabled(false);
}
void TForm1::Timerles(TObject*) {
    Timer2.SetEnabled(false);
}
void TForm1::Timerles2(TObject*) {
    Timer2.SetEnabled(false);
}
void TForm1::Timer5Timer(TObject*) {
    Timer5.SetEnabled(false);
}
void TForm1::animace1(TObject*) {}
void TForm1::Animace2(TObject*) {}
void TForm1::Timer3Wait(TObject*) {
    Timer3.SetEnabled(false);
}
void TForm1::Button1Click(TObject*) {}
void TForm1::Button1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Button2Click(TObject*) {}
void TForm1::Button2MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

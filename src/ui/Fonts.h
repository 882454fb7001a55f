#pragma once
// Makes the fonts that titles are laid out for available: Tahoma from the Wine fonts when they
// are installed, Arial through its metric-compatible Liberation Sans, DejaVu Sans last. A font
// file that cannot be read is skipped silently and the fallbacks take its place.
void RegisterFonts();

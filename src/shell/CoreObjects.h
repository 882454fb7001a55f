#pragma once
// Creation of the loader, the page and the document, and showing the first page.
class TForm1;

// Creates the loader, then the page, then the document from media\defin1.htm under AppDir,
// and shows page 1. Errors (no definition file, bad content) propagate to the caller.
void CreateCoreObjects(TForm1& form);
// Frees the page objects and the core objects before the form goes.
void DestroyCoreObjects(TForm1& form);

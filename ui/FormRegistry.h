#pragma once
// Tells the desktop front end how to make the window of each form.
void registerDesktopForms();

// Building the scene once, and drawing one frame of it.
#pragma once

// The demonstration, the camera and the perspective; once, before the loop.
void initScene();
// One whole frame: the view, the aids, the demonstration, then the swap.
void display();

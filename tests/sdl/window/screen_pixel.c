/* Prints the colour of one pixel of the screen as "r,g,b", read straight from the X server: far
 * quicker than a screenshot of a large screen, so a test can watch a spot while the game runs. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: screen_pixel X Y\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "screen_pixel: no display\n");
        return 1;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "screen_pixel: (%d, %d) cannot be read\n", x, y);
        XCloseDisplay(d);
        return 1;
    }
    XColor c;
    c.pixel = XGetPixel(image, 0, 0);
    XQueryColor(d, DefaultColormap(d, DefaultScreen(d)), &c);
    printf("%d,%d,%d\n", c.red >> 8, c.green >> 8, c.blue >> 8);
    XDestroyImage(image);
    XCloseDisplay(d);
    return 0;
}

/* Runs a command (a click or a key from xdotool) and measures how soon the screen answers: the
 * milliseconds from the command's end until a region of the screen changes, or until a window's
 * caption reads a text. Screenshots take far too long on a busy machine to time that.
 *   watch region X Y W H LIMIT_MS -- COMMAND...
 *   watch caption WINDOW_ID TEXT LIMIT_MS -- COMMAND...
 *   watch colour X Y RRGGBB LIMIT_MS -- COMMAND...   (until the pixel has that colour, in hex)
 * Prints the milliseconds and exits 0, or exits 1 when LIMIT_MS passed first. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

static unsigned long region_hash(Display* d, int x, int y, int w, int h) {
    XImage* img =
        XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long hash = 1469598103934665603UL;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            hash = (hash ^ XGetPixel(img, i, j)) * 1099511628211UL;
    XDestroyImage(img);
    return hash;
}

static int caption_is(Display* d, Window win, const char* text) {
    char* name = NULL;
    int same = 0;
    if (XFetchName(d, win, &name) && name) {
        same = strcmp(name, text) == 0;
        XFree(name);
    }
    return same;
}

static void run(char** argv) {
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

int main(int argc, char** argv) {
    int sep = 0;
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--") == 0) {
            sep = i;
            break;
        }
    const int region = argc > 1 && strcmp(argv[1], "region") == 0 && sep == 7;
    const int caption = argc > 1 && strcmp(argv[1], "caption") == 0 && sep == 5;
    const int colour = argc > 1 && strcmp(argv[1], "colour") == 0 && sep == 6;
    if ((!region && !caption && !colour) || sep + 1 >= argc) {
        fprintf(stderr, "usage: watch region X Y W H LIMIT_MS -- COMMAND...\n"
                        "       watch caption WINDOW_ID TEXT LIMIT_MS -- COMMAND...\n"
                        "       watch colour X Y RRGGBB LIMIT_MS -- COMMAND...\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "watch: no display\n");
        return 2;
    }
    const long limit = atol(argv[sep - 1]);
    int x = 0, y = 0, w = 0, h = 0;
    Window win = 0;
    unsigned long before = 0;
    unsigned long want = 0;
    if (region) {
        x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
        before = region_hash(d, x, y, w, h);
    } else if (colour) {
        x = atoi(argv[2]), y = atoi(argv[3]);
        want = strtoul(argv[4], NULL, 16);
    } else {
        win = (Window)strtoul(argv[2], NULL, 0);
    }
    run(argv + sep + 1);
    const long start = now_ms();
    for (;;) {
        const long took = now_ms() - start;
        int done = 0;
        if (region) {
            done = region_hash(d, x, y, w, h) != before;
        } else if (colour) {
            XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
            done = img && (XGetPixel(img, 0, 0) & 0xFFFFFFUL) == want;
            if (img) XDestroyImage(img);
        } else {
            done = caption_is(d, win, argv[3]);
        }
        if (done) {
            printf("%ld\n", took);
            return 0;
        }
        if (took > limit) return 1;
        usleep(colour ? 100000 : 2000);
    }
}

/*
 * Holds the fixed table of names that fills the base class box of the new-file dialog. The dialog
 * adds the entries in array order without sorting them, preselects "Frame" by looking up its text,
 * and hands the chosen text on unchanged as the base class. An entry is therefore both what the
 * user sees and the value the caller gets, so changing its spelling changes both.
 */
#pragma once
// The base classes a new project file can extend, in the order of the new-file dialog's list.
// "(None)" makes a class of its own. Each has the template DATA/<entry>.pre, except those the
// Java kit lacks (the table of templates, templates/BaseClasses.table, names the same entries).
#include <array>
#include <string_view>

namespace workbench {

// The size is written out, so it has to change with the list: one initializer too many does not
// compile, while one too few leaves an empty view at the end, which the dialog would show as a
// blank choice. After "(None)" the names run alphabetically with case ignored, which is why
// "AWTError" follows "ArrayStoreException" and "EOFException" follows "EmptyStackException". A new
// name has to be put in its place by hand.
inline constexpr std::array<std::string_view, 148> BaseClassList = {
    "(None)", "AbstractMethodError", "Applet", "ArithmeticException", "ArrayIndexOutOfBoundsException",
    "ArrayStoreException", "AWTError", "AWTException", "BorderLayout", "BufferedInputStream", "BufferedOutputStream",
    "Button", "ByteArrayInputStream", "ByteArrayOutputStream", "Canvas", "CardLayout", "Checkbox", "CheckboxGroup",
    "CheckboxMenuItem", "Choice", "ClassCastException", "ClassCircularityError", "ClassFormatError", "ClassLoader",
    "ClassNotFountException", "CloneNotSupportedException", "ColorModel", "ContentHandler", "CropImageFilter",
    "DatagramSocket", "DataInputStream", "DataOutputStream", "Date", "Dialog", "Dictionary", "Dimension",
    "DirectColorModel", "EmptyStackException", "EOFException", "Error", "Event", "Exception", "File", "FileDialog",
    "FileInputStream", "FileNotFoundException", "FileOutputStream", "FilteredImageSource", "FilterInputStream",
    "FilterOutputStream", "FlowLayout", "Font", "FontMetrics", "Frame", "Graphics", "GridBagConstraints",
    "GridBagLayout", "GridLayout", "Hashtable", "IllegalAccessError", "IllegalAccessException",
    "IllegalArgumentException", "IllegalMonitorStateException", "IllegalThreadStateException", "Image", "ImageFilter",
    "IncompatibleClassChangeError", "IndexColorModel", "IndexOutOfBoundsException", "InputStream", "Insets",
    "InstantiationError", "InstantiationException", "InternalError", "InterruptedExcepion", "InterruptedIOException",
    "IOException", "Label", "LineNumberInputStream", "LinkageError", "List", "MalformedURLException", "MediaTracker",
    "MemoryImageSource", "Menu", "MenuBar", "MenuComponent", "MenuItem", "NegativeArraySizeException",
    "NoClassDefFoundError", "NoSuchElementException", "NoSuchFieldError", "NoSuchMethodError",
    "NoSuchMethodException", "NullPointerException", "Number", "NumberFormatException", "Object", "Observable",
    "OutOfMemoryError", "OutputStream", "Panel", "PipedInputStream", "PipedOutputStream", "PixelGrabber", "Point",
    "Polygon", "PrintStream", "Process", "Properties", "ProtocolException", "PushbackInputStream", "Random",
    "RandomAccessFile", "Rectangle", "RemoteDebugger", "RemoteInt", "RGBImageFilter", "RuntimeException", "Scrollbar",
    "SecurityException", "SecurityManager", "SequenceInputStream", "SocketException", "SocketImpl", "Stack",
    "StackOverflowError", "StreamTokenizer", "StringBufferInputStream", "StringIndexOutOfBoundsException",
    "StringTokenizer", "TextArea", "TextField", "Thread", "ThreadDeath", "ThreadGroup", "Throwable", "Toolkit",
    "UnknownHostException", "UnknownServiceException", "UnsatisfiedLinkError", "URLConnection", "URLStreamHandler",
    "UTFDataFormatException", "Vector", "VerifyError", "VirtualMachineError", "Window",
};

} // namespace workbench

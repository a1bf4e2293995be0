# Type information for the oxa_ extension module, installed beside it. Argument names are
# those the bindings declare, so keyword calls that type-check here also work at run time.
# tests/module/test_stubs.py compares this file with the built module.
import asyncio
import concurrent.futures
import datetime
import enum
import inspect
import os
from typing import (
    Any,
    Callable,
    ClassVar,
    Coroutine,
    Generator,
    Iterable,
    Iterator,
    NoReturn,
    Protocol,
    Sequence,
    TypedDict,
    TypeVar,
    overload,
)

import numpy
import numpy.typing
from _typeshed import ReadableBuffer

# -- the forms values are accepted in -----------------------------------------------------
# A point (x, y) or a size (width, height): any sequence of 2 numbers.
_PointLike = Sequence[float] | numpy.typing.NDArray[Any]
_SizeLike = Sequence[float] | numpy.typing.NDArray[Any]
# A rectangle (x, y, width, height): any sequence of 4 numbers.
_RectLike = Sequence[float] | numpy.typing.NDArray[Any]
# An (N, 2) array of points, or anything numpy makes one of (a list of pairs).
_PointsLike = numpy.typing.ArrayLike
# An image: (h, w), (h, w, 1), (h, w, 3) or (h, w, 4) numbers, uint8-compatible.
_ImageLike = numpy.typing.ArrayLike
# A 3 x 3 (or 2 x 3) transform, a 4 x 4 matrix, or a list of vectors.
_MatrixLike = numpy.typing.ArrayLike
# A colour: a name or "#rrggbb" (Qt's "#aarrggbb"), a packed 0xAARRGGBB integer, or 3 or 4
# fractions.
_ColorLike = str | int | Sequence[float] | numpy.typing.NDArray[Any]
_Path = str | os.PathLike[str]

# -- what comes back -------------------------------------------------------------------------
_Float64Array = numpy.typing.NDArray[numpy.float64]
_Int32Array = numpy.typing.NDArray[numpy.int32]
_UInt8Array = numpy.typing.NDArray[numpy.uint8]

# -- callables the module calls ------------------------------------------------------------
# An image provider: provider(name, requested_size) with requested_size [width, height] or
# None when QML asked for none; returns (image, (natural_width, natural_height)).
_ImageProvider = Callable[[str, _Int32Array | None], tuple[_ImageLike, _SizeLike]]
# A message handler: handler(level, message, file, line), level being "debug", "info",
# "warning", "critical" or "fatal".
_MessageHandler = Callable[[str, str, str, int], object]

# The metaclass of the classes that the binding library makes (pybind11_type at run time).
class _BindingType(type): ...

class _Logger(Protocol):
    # What set_message_handler calls of a logging.Logger (or anything alike).
    def log(self, level: int, msg: str, /, *args: object) -> object: ...

class _Font(TypedDict):
    family: str
    point_size: float
    pixel_size: int
    bold: bool
    italic: bool

# -- values of chosen Qt types ---------------------------------------------------------------
class Variant(metaclass=_BindingType):
    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, other: Variant) -> None: ...
    def get(self) -> Any: ...
    def clear(self) -> None: ...
    @property
    def type(self) -> str: ...
    @property
    def is_valid(self) -> bool: ...

# -- typed constructors: written by tools/generate_types.py from the list of value types --
def QString(value: str) -> Variant: ...
def QUrl(value: str) -> Variant: ...
def QByteArray(value: ReadableBuffer) -> Variant: ...
def QSize(value: _SizeLike) -> Variant: ...
def QSizeF(value: _SizeLike) -> Variant: ...
def QRect(value: _RectLike) -> Variant: ...
def QRectF(value: _RectLike) -> Variant: ...
def QPoint(value: _PointLike) -> Variant: ...
def QPointF(value: _PointLike) -> Variant: ...
def QMatrix(value: _MatrixLike) -> Variant: ...
def QMatrix4x4(value: _MatrixLike) -> Variant: ...
def QTransform(value: _MatrixLike) -> Variant: ...
def QQutaernion(value: Sequence[float] | numpy.typing.NDArray[Any]) -> Variant: ...
def QVector2D(value: Sequence[float] | numpy.typing.NDArray[Any]) -> Variant: ...
def QVector3D(value: Sequence[float] | numpy.typing.NDArray[Any]) -> Variant: ...
def QVector4D(value: Sequence[float] | numpy.typing.NDArray[Any]) -> Variant: ...
def QPolygon(value: _PointsLike) -> Variant: ...
def QPolygonF(value: _PointsLike) -> Variant: ...
def QColor(value: _ColorLike) -> Variant: ...
def QDateTime(value: datetime.datetime) -> Variant: ...
def QImage(value: _ImageLike) -> Variant: ...
def QPointVector(value: _PointsLike) -> Variant: ...
def QPointFVector(value: _PointsLike) -> Variant: ...
def QVector2DVector(value: _MatrixLike) -> Variant: ...
def QVector3DVector(value: _MatrixLike) -> Variant: ...
def QVector4DVector(value: _MatrixLike) -> Variant: ...
def QStringList_(value: Sequence[str]) -> Variant: ...
def QStringList(value: Sequence[str]) -> Variant: ...
def QJSValue(value: object) -> NoReturn: ...
# -- end of the typed constructors --
def js(value: object) -> Variant: ...

# -- Qt objects ------------------------------------------------------------------------------
class QMetaObject(metaclass=_BindingType):
    @property
    def class_name(self) -> str: ...
    @property
    def super_class(self) -> QMetaObject | None: ...
    def methods(self) -> list[str]: ...
    def signals(self) -> list[str]: ...
    def properties(self) -> list[str]: ...

# The property QObject.parent: `QObject.parent.fset(child, parent)` sets an object's parent
# (a plain assignment writes a Qt property of that name first).
class _ParentProperty:
    @overload
    def __get__(self, instance: None, owner: type, /) -> _ParentProperty: ...
    @overload
    def __get__(self, instance: QObject, owner: type | None = None, /) -> QObject | None: ...
    def __set__(self, instance: QObject, value: QObject | None, /) -> None: ...
    def fget(self, object: QObject, /) -> QObject | None: ...
    def fset(self, object: QObject, parent: QObject | None, /) -> None: ...

class QObject(metaclass=_BindingType):
    # Besides these members, a Qt object's properties, named children, methods and signals
    # are its attributes, found by name when used. The stub declares those of the module's
    # own classes (so that a misspelt one is refused); those of objects that QML makes are
    # known only at run time: QQuickItem and QQuickWindow (what QML documents make) and
    # _QmlObject (any object found in them) give Any for every other name.
    def __init__(self) -> None: ...
    def meta_object(self) -> QMetaObject: ...
    parent: _ParentProperty
    def property(self, name: str) -> Any: ...
    def set_property(self, name: str, value: object) -> bool: ...
    def find_children(self, name: str, recursive: bool) -> list[_QmlObject]: ...
    def find_all_children(self, class_name: str | None = None) -> list[_QmlObject]: ...
    # Qt's members of every QObject, reached by name at run time.
    objectName: str
    destroyed: types.Signal
    objectNameChanged: types.Signal
    def deleteLater(self) -> None: ...

# A Qt object of a class the stub cannot know (one that QML made): its Qt properties, named
# children, methods and signals are attributes of any type. Not a class of the module: at run
# time such objects are QObject.
class _QmlObject(QObject):
    def __getattr__(self, name: str) -> Any: ...
    def __setattr__(self, name: str, value: Any) -> None: ...
    # The class's members and the object's properties, methods, signals and named descendants.
    def __dir__(self) -> list[str]: ...

class QCoreApplication(QObject):
    def __init__(self, args: list[str] = ...) -> None: ...
    @staticmethod
    def instance() -> QCoreApplication | None: ...
    @staticmethod
    def exec() -> int: ...
    @staticmethod
    def add_library_path(path: str) -> None: ...
    @staticmethod
    def process_events(max_time: int | None = None) -> None: ...
    # Qt's members, reached by name at run time.
    applicationName: str
    applicationVersion: str
    organizationName: str
    organizationDomain: str
    quitLockEnabled: bool
    def quit(self) -> None: ...
    aboutToQuit: types.Signal
    applicationNameChanged: types.Signal
    applicationVersionChanged: types.Signal
    organizationNameChanged: types.Signal
    organizationDomainChanged: types.Signal

class QGuiApplication(QCoreApplication):
    def __init__(self, args: list[str] = ...) -> None: ...
    @staticmethod
    def exec() -> int: ...
    # Qt's members, reached by name at run time.
    applicationDisplayName: str
    desktopFileName: str
    layoutDirection: int
    @property
    def platformName(self) -> str: ...
    quitOnLastWindowClosed: bool
    @property
    def primaryScreen(self) -> Any: ...
    applicationDisplayNameChanged: types.Signal
    applicationStateChanged: types.Signal
    focusObjectChanged: types.Signal
    focusWindowChanged: types.Signal
    fontDatabaseChanged: types.Signal
    lastWindowClosed: types.Signal
    layoutDirectionChanged: types.Signal
    primaryScreenChanged: types.Signal
    screenAdded: types.Signal
    screenRemoved: types.Signal
    fontChanged: types.Signal
    paletteChanged: types.Signal
    commitDataRequest: types.Signal
    saveStateRequest: types.Signal

class QApplication(QGuiApplication):
    def __init__(self, args: list[str] = ...) -> None: ...
    @staticmethod
    def exec() -> int: ...

class QTimer(QObject):
    def __init__(self) -> None: ...
    # The callback is called without arguments; typed Callable[..., object] so that the idiom
    # `lambda frame=frame: ...` (a value bound as a default) type-checks.
    @staticmethod
    def single_shot(msec: int, callback: Callable[..., object]) -> None: ...
    # Qt's members, reached by name at run time.
    singleShot: bool
    interval: int
    @property
    def remainingTime(self) -> int: ...
    timerType: int
    @property
    def active(self) -> bool: ...
    @overload
    def start(self) -> None: ...
    @overload
    def start(self, msec: int, /) -> None: ...
    def stop(self) -> None: ...
    timeout: types.Signal

class QSocketNotifier(QObject):
    Read: ClassVar[int]
    Write: ClassVar[int]
    Exception: ClassVar[int]
    def __init__(self, descriptor: int, type: int, callback: Callable[[], object]) -> None: ...
    # Qt's members, reached by name at run time.
    def setEnabled(self, enable: bool, /) -> None: ...
    activated: types.Signal

class QFileSystemWatcher(QObject):
    def __init__(self) -> None: ...
    def add_paths(self, paths: list[str]) -> list[str]: ...
    def remove_paths(self, paths: list[str]) -> list[str]: ...
    def files(self) -> list[str]: ...
    def directories(self) -> list[str]: ...
    # Qt's signals, reached by name at run time.
    fileChanged: types.Signal
    directoryChanged: types.Signal

def __dir__() -> list[str]: ...

class QtEventLoop(asyncio.SelectorEventLoop):
    def __init__(self) -> None: ...

_R = TypeVar("_R")

def run(main: Coroutine[Any, Any, _R], *, debug: bool | None = None) -> _R | None: ...

class Watcher:
    errors: list[QQmlError]
    reloads: int
    def __init__(
        self,
        target: QQuickView | QQmlApplicationEngine,
        paths: Iterable[_Path] = (),
        delay: int = 100,
        on_reload: Callable[[list[QQmlError]], object] | None = None,
    ) -> None: ...
    @property
    def target(self) -> QQuickView | QQmlApplicationEngine | None: ...
    def reload(self) -> list[QQmlError]: ...
    def stop(self) -> None: ...

def watch(
    target: QQuickView | QQmlApplicationEngine,
    *,
    paths: Iterable[_Path] = (),
    delay: int = 100,
    on_reload: Callable[[list[QQmlError]], object] | None = None,
) -> Watcher: ...

class QLibraryInfo(metaclass=_BindingType):
    # No constructor: only the static functions; the locations are Qt's numbers.
    PrefixPath: ClassVar[int]
    DocumentationPath: ClassVar[int]
    HeadersPath: ClassVar[int]
    LibrariesPath: ClassVar[int]
    LibraryExecutablesPath: ClassVar[int]
    BinariesPath: ClassVar[int]
    PluginsPath: ClassVar[int]
    ImportsPath: ClassVar[int]
    Qml2ImportsPath: ClassVar[int]
    QmlImportsPath: ClassVar[int]
    ArchDataPath: ClassVar[int]
    DataPath: ClassVar[int]
    TranslationsPath: ClassVar[int]
    ExamplesPath: ClassVar[int]
    TestsPath: ClassVar[int]
    SettingsPath: ClassVar[int]
    @staticmethod
    def location(which: int) -> str: ...
    @staticmethod
    def version() -> str: ...
    @staticmethod
    def is_debug_build() -> bool: ...

class QQuickStyle(metaclass=_BindingType):
    # No constructor: only the static functions.
    @staticmethod
    def available_styles() -> list[str]: ...
    @staticmethod
    def name() -> str: ...
    @staticmethod
    def set_style(style: str) -> None: ...

class QIcon(metaclass=_BindingType):
    # No constructor: only the static functions of the icon theme.
    @staticmethod
    def theme_name() -> str: ...
    @staticmethod
    def set_theme_name(name: str) -> None: ...
    @staticmethod
    def theme_search_paths() -> list[str]: ...
    @staticmethod
    def set_theme_search_paths(paths: list[str]) -> None: ...
    @staticmethod
    def fallback_theme_name() -> str: ...
    @staticmethod
    def set_fallback_theme_name(name: str) -> None: ...
    @staticmethod
    def fallback_search_paths() -> list[str]: ...
    @staticmethod
    def set_fallback_search_paths(paths: list[str]) -> None: ...
    @staticmethod
    def has_theme_icon(name: str) -> bool: ...

# Qt's members of a window (a QQuickView or a QQuickWindow), reached by name at run time. Not a
# class of the module: at run time both derive from QObject.
class _Window(QObject):
    title: str
    modality: int
    flags: int
    x: int
    y: int
    width: int
    height: int
    minimumWidth: int
    minimumHeight: int
    maximumWidth: int
    maximumHeight: int
    visible: bool
    @property
    def active(self) -> bool: ...
    visibility: int
    contentOrientation: int
    opacity: float
    transientParent: Any
    color: Any
    @property
    def contentItem(self) -> _QmlObject: ...
    @property
    def activeFocusItem(self) -> _QmlObject | None: ...
    def show(self) -> None: ...
    def hide(self) -> None: ...
    def close(self) -> bool: ...
    def showMinimized(self) -> None: ...
    def showMaximized(self) -> None: ...
    def showFullScreen(self) -> None: ...
    def showNormal(self) -> None: ...
    def lower(self) -> None: ...
    def requestActivate(self) -> None: ...
    def requestUpdate(self) -> None: ...
    def update(self) -> None: ...
    def releaseResources(self) -> None: ...
    def alert(self, msec: int, /) -> None: ...
    def setVisible(self, visible: bool, /) -> None: ...
    def setTitle(self, title: str, /) -> None: ...
    def setX(self, x: int, /) -> None: ...
    def setY(self, y: int, /) -> None: ...
    def setWidth(self, width: int, /) -> None: ...
    def setHeight(self, height: int, /) -> None: ...
    def setMinimumWidth(self, width: int, /) -> None: ...
    def setMinimumHeight(self, height: int, /) -> None: ...
    def setMaximumWidth(self, width: int, /) -> None: ...
    def setMaximumHeight(self, height: int, /) -> None: ...
    def setGeometry(self, x: int, y: int, width: int, height: int, /) -> None: ...
    def startSystemMove(self) -> bool: ...
    def startSystemResize(self, edges: int, /) -> bool: ...
    activeChanged: types.Signal
    activeFocusItemChanged: types.Signal
    afterAnimating: types.Signal
    afterRendering: types.Signal
    afterRenderPassRecording: types.Signal
    beforeRenderPassRecording: types.Signal
    openglContextCreated: types.Signal
    afterSynchronizing: types.Signal
    beforeRendering: types.Signal
    beforeSynchronizing: types.Signal
    closing: types.Signal
    colorChanged: types.Signal
    contentOrientationChanged: types.Signal
    focusObjectChanged: types.Signal
    frameSwapped: types.Signal
    heightChanged: types.Signal
    maximumHeightChanged: types.Signal
    maximumWidthChanged: types.Signal
    minimumHeightChanged: types.Signal
    minimumWidthChanged: types.Signal
    modalityChanged: types.Signal
    opacityChanged: types.Signal
    sceneGraphAboutToStop: types.Signal
    sceneGraphError: types.Signal
    sceneGraphInitialized: types.Signal
    sceneGraphInvalidated: types.Signal
    screenChanged: types.Signal
    transientParentChanged: types.Signal
    visibilityChanged: types.Signal
    visibleChanged: types.Signal
    widthChanged: types.Signal
    windowStateChanged: types.Signal
    windowTitleChanged: types.Signal
    xChanged: types.Signal
    yChanged: types.Signal

class QQuickView(_Window):
    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, source: str) -> None: ...
    # The root item of the document; None before a document is loaded and when it failed to
    # load (see errors()). Typed for the loaded case: `view.root_object().name` type-checks.
    def root_object(self) -> QQuickItem: ...
    @property
    def source(self) -> str: ...
    @source.setter
    def source(self, value: str) -> None: ...
    def size(self) -> _Int32Array: ...
    def engine(self) -> QQmlEngine: ...
    def grab_window(self) -> _UInt8Array: ...
    def set_initial_properties(self, values: dict[str, Any]) -> None: ...
    def errors(self) -> list[QQmlError]: ...
    def root_context(self) -> QQmlContext: ...
    def reload(self) -> list[QQmlError]: ...
    # Qt's members, reached by name at run time.
    resizeMode: int
    @property
    def status(self) -> int: ...
    statusChanged: types.Signal
    class Visibility(enum.IntEnum):
        Hidden = 0
        AutomaticVisibility = 1
        Windowed = 2
        Minimized = 3
        Maximized = 4
        FullScreen = 5
    class AncestorMode(enum.IntEnum):
        ExcludeTransients = 0
        IncludeTransients = 1
    class CreateTextureOption(enum.IntFlag):
        TextureHasAlphaChannel = 1
        TextureHasMipmaps = 2
        TextureOwnsGLTexture = 4
        TextureCanUseAtlas = 8
        TextureIsOpaque = 16
    CreateTextureOptions = CreateTextureOption
    class SceneGraphError(enum.IntEnum):
        ContextNotAvailable = 1
    class TextRenderType(enum.IntEnum):
        QtTextRendering = 0
        NativeTextRendering = 1
    class NativeObjectType(enum.IntEnum):
        NativeObjectTexture = 0
    class ResizeMode(enum.IntEnum):
        SizeViewToRootObject = 0
        SizeRootObjectToView = 1
    class Status(enum.IntEnum):
        Null = 0
        Ready = 1
        Loading = 2
        Error = 3
    Hidden = Visibility.Hidden
    AutomaticVisibility = Visibility.AutomaticVisibility
    Windowed = Visibility.Windowed
    Minimized = Visibility.Minimized
    Maximized = Visibility.Maximized
    FullScreen = Visibility.FullScreen
    ExcludeTransients = AncestorMode.ExcludeTransients
    IncludeTransients = AncestorMode.IncludeTransients
    TextureHasAlphaChannel = CreateTextureOption.TextureHasAlphaChannel
    TextureHasMipmaps = CreateTextureOption.TextureHasMipmaps
    TextureOwnsGLTexture = CreateTextureOption.TextureOwnsGLTexture
    TextureCanUseAtlas = CreateTextureOption.TextureCanUseAtlas
    TextureIsOpaque = CreateTextureOption.TextureIsOpaque
    ContextNotAvailable = SceneGraphError.ContextNotAvailable
    QtTextRendering = TextRenderType.QtTextRendering
    NativeTextRendering = TextRenderType.NativeTextRendering
    NativeObjectTexture = NativeObjectType.NativeObjectTexture
    SizeViewToRootObject = ResizeMode.SizeViewToRootObject
    SizeRootObjectToView = ResizeMode.SizeRootObjectToView
    Null = Status.Null
    Ready = Status.Ready
    Loading = Status.Loading
    Error = Status.Error

class QQuickWindow(_Window):
    # No constructor: windows are made by QML (Window, ApplicationWindow). Besides Qt's
    # members, a window's own QML properties, children and functions are attributes of any
    # type.
    def grab_window(self) -> _UInt8Array: ...
    def __getattr__(self, name: str) -> Any: ...
    def __setattr__(self, name: str, value: Any) -> None: ...
    class Visibility(enum.IntEnum):
        Hidden = 0
        AutomaticVisibility = 1
        Windowed = 2
        Minimized = 3
        Maximized = 4
        FullScreen = 5
    class AncestorMode(enum.IntEnum):
        ExcludeTransients = 0
        IncludeTransients = 1
    class CreateTextureOption(enum.IntFlag):
        TextureHasAlphaChannel = 1
        TextureHasMipmaps = 2
        TextureOwnsGLTexture = 4
        TextureCanUseAtlas = 8
        TextureIsOpaque = 16
    CreateTextureOptions = CreateTextureOption
    class SceneGraphError(enum.IntEnum):
        ContextNotAvailable = 1
    class TextRenderType(enum.IntEnum):
        QtTextRendering = 0
        NativeTextRendering = 1
    class NativeObjectType(enum.IntEnum):
        NativeObjectTexture = 0
    Hidden = Visibility.Hidden
    AutomaticVisibility = Visibility.AutomaticVisibility
    Windowed = Visibility.Windowed
    Minimized = Visibility.Minimized
    Maximized = Visibility.Maximized
    FullScreen = Visibility.FullScreen
    ExcludeTransients = AncestorMode.ExcludeTransients
    IncludeTransients = AncestorMode.IncludeTransients
    TextureHasAlphaChannel = CreateTextureOption.TextureHasAlphaChannel
    TextureHasMipmaps = CreateTextureOption.TextureHasMipmaps
    TextureOwnsGLTexture = CreateTextureOption.TextureOwnsGLTexture
    TextureCanUseAtlas = CreateTextureOption.TextureCanUseAtlas
    TextureIsOpaque = CreateTextureOption.TextureIsOpaque
    ContextNotAvailable = SceneGraphError.ContextNotAvailable
    QtTextRendering = TextRenderType.QtTextRendering
    NativeTextRendering = TextRenderType.NativeTextRendering
    NativeObjectTexture = NativeObjectType.NativeObjectTexture

class QQmlEngine(QObject):
    def __init__(self) -> None: ...
    def add_import_path(self, path: str, /) -> None: ...
    def add_image_provider(self, id: str, provider: _ImageProvider, /) -> None: ...
    def root_context(self) -> QQmlContext: ...
    def clear_component_cache(self) -> None: ...
    # Qt's members, reached by name at run time.
    offlineStoragePath: str
    uiLanguage: str
    def retranslate(self) -> None: ...
    uiLanguageChanged: types.Signal
    quit: types.Signal
    exit: types.Signal
    warnings: types.Signal

class QQmlApplicationEngine(QQmlEngine):
    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, url: str) -> None: ...
    def load(self, url: str) -> None: ...
    # What the loads made. Typed for the usual case, documents whose root is a Window or an
    # ApplicationWindow; another root (an Item, a QtObject) comes as QObject.
    def root_objects(self) -> list[QQuickWindow]: ...
    def errors(self) -> list[QQmlError]: ...
    def set_initial_properties(self, values: dict[str, Any]) -> None: ...
    def reload(self) -> list[QQmlError]: ...
    # Qt's members, reached by name at run time.
    objectCreated: types.Signal

class QQmlContext(QObject):
    # No constructor: contexts belong to engines.
    def set_context_property(self, name: str, value: object) -> None: ...
    def context_property(self, name: str) -> Any: ...
    def engine(self) -> QQmlEngine | None: ...
    def parent_context(self) -> QQmlContext | None: ...

class QQmlError(metaclass=_BindingType):
    @property
    def url(self) -> str: ...
    @property
    def line(self) -> int: ...
    @property
    def column(self) -> int: ...
    @property
    def description(self) -> str: ...
    @property
    def level(self) -> str: ...

class JavaScriptError(RuntimeError):
    errors: list[QQmlError]

class QQuickItem(QObject):
    # An item's QML properties, children, functions and signals (Qt's and those of its
    # document) are attributes of any type: the stub cannot know them.
    def __init__(self) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def __setattr__(self, name: str, value: Any) -> None: ...
    # The same object as an item (TypeError when it is not one); None gives None.
    @overload
    @staticmethod
    def cast(object: QObject) -> QQuickItem: ...
    @overload
    @staticmethod
    def cast(object: None) -> None: ...
    @overload
    @staticmethod
    def cast(object: QObject | None) -> QQuickItem | None: ...
    def child_items(self) -> list[QQuickItem]: ...
    def descendant_items(self, class_name: str | None = None) -> list[QQuickItem]: ...
    def parent_item(self) -> QQuickItem | None: ...
    def window(self) -> QQuickWindow | None: ...
    def map_to_scene(self, point: _PointLike) -> _Float64Array: ...
    def map_from_scene(self, point: _PointLike) -> _Float64Array: ...
    def map_to_item(self, item: QQuickItem | None, point: _PointLike) -> _Float64Array: ...
    def map_from_item(self, item: QQuickItem | None, point: _PointLike) -> _Float64Array: ...
    def map_rect_to_scene(self, rect: _RectLike) -> _Float64Array: ...
    def map_rect_from_scene(self, rect: _RectLike) -> _Float64Array: ...
    def set_parent_item(self, parent: QQuickItem | None) -> None: ...
    class Flag(enum.IntFlag):
        ItemClipsChildrenToShape = 1
        ItemAcceptsInputMethod = 2
        ItemIsFocusScope = 4
        ItemHasContents = 8
        ItemAcceptsDrops = 16
    Flags = Flag
    class TransformOrigin(enum.IntEnum):
        TopLeft = 0
        Top = 1
        TopRight = 2
        Left = 3
        Center = 4
        Right = 5
        BottomLeft = 6
        Bottom = 7
        BottomRight = 8
    ItemClipsChildrenToShape = Flag.ItemClipsChildrenToShape
    ItemAcceptsInputMethod = Flag.ItemAcceptsInputMethod
    ItemIsFocusScope = Flag.ItemIsFocusScope
    ItemHasContents = Flag.ItemHasContents
    ItemAcceptsDrops = Flag.ItemAcceptsDrops
    TopLeft = TransformOrigin.TopLeft
    Top = TransformOrigin.Top
    TopRight = TransformOrigin.TopRight
    Left = TransformOrigin.Left
    Center = TransformOrigin.Center
    Right = TransformOrigin.Right
    BottomLeft = TransformOrigin.BottomLeft
    Bottom = TransformOrigin.Bottom
    BottomRight = TransformOrigin.BottomRight

class QQuickPaintedItem(QQuickItem):
    # No constructor: painted items are made by QML (CanvasView).
    class RenderTarget(enum.IntEnum):
        Image = 0
        FramebufferObject = 1
        InvertedYFramebufferObject = 2
    class PerformanceHint(enum.IntFlag):
        FastFBOResizing = 1
    PerformanceHints = PerformanceHint
    Image = RenderTarget.Image
    FramebufferObject = RenderTarget.FramebufferObject
    InvertedYFramebufferObject = RenderTarget.InvertedYFramebufferObject
    FastFBOResizing = PerformanceHint.FastFBOResizing

class ListModel(QObject):
    # roles is a list or tuple of names: a str is refused (it is a sequence of one-letter
    # names).
    def __init__(
        self, rows: Iterable[Any] | None = None, roles: list[str] | tuple[str, ...] | None = None
    ) -> None: ...
    def __len__(self) -> int: ...
    @overload
    def __getitem__(self, index: int) -> Any: ...
    @overload
    def __getitem__(self, range: slice) -> list[Any]: ...
    def __setitem__(self, index: int, row: object) -> None: ...
    @overload
    def __delitem__(self, index: int) -> None: ...
    @overload
    def __delitem__(self, range: slice) -> None: ...
    def __iter__(self) -> Iterator[Any]: ...
    def append(self, row: object) -> None: ...
    def extend(self, rows: Iterable[object]) -> None: ...
    def insert(self, index: int, row: object) -> None: ...
    def pop(self, index: int = -1) -> Any: ...
    def move(self, source: int, destination: int, count: int = 1) -> None: ...
    def clear(self) -> None: ...
    def reset(self, rows: Iterable[object] | None = None) -> None: ...
    def set(self, row: int, role: str, value: object) -> None: ...
    @property
    def roles(self) -> list[str]: ...
    # Qt's members, reached by name at run time.
    @property
    def count(self) -> int: ...
    countChanged: types.Signal
    edited: types.Signal
    dataChanged: types.Signal
    headerDataChanged: types.Signal
    layoutAboutToBeChanged: types.Signal
    layoutChanged: types.Signal
    modelAboutToBeReset: types.Signal
    modelReset: types.Signal
    rowsAboutToBeInserted: types.Signal
    rowsInserted: types.Signal
    rowsAboutToBeMoved: types.Signal
    rowsMoved: types.Signal
    rowsAboutToBeRemoved: types.Signal
    rowsRemoved: types.Signal
    columnsAboutToBeInserted: types.Signal
    columnsInserted: types.Signal
    columnsAboutToBeMoved: types.Signal
    columnsMoved: types.Signal
    columnsAboutToBeRemoved: types.Signal
    columnsRemoved: types.Signal
    def submit(self) -> bool: ...
    def revert(self) -> None: ...
    class LayoutChangeHint(enum.IntEnum):
        NoLayoutChangeHint = 0
        VerticalSortHint = 1
        HorizontalSortHint = 2
    class CheckIndexOption(enum.IntEnum):
        NoOption = 0
        IndexIsValid = 1
        DoNotUseParent = 2
        ParentIsInvalid = 4
    NoLayoutChangeHint = LayoutChangeHint.NoLayoutChangeHint
    VerticalSortHint = LayoutChangeHint.VerticalSortHint
    HorizontalSortHint = LayoutChangeHint.HorizontalSortHint
    NoOption = CheckIndexOption.NoOption
    IndexIsValid = CheckIndexOption.IndexIsValid
    DoNotUseParent = CheckIndexOption.DoNotUseParent
    ParentIsInvalid = CheckIndexOption.ParentIsInvalid

class TableModel(QObject):
    def __init__(self, data: Any = None, columns: Iterable[str] | None = None,
                 headers: Iterable[str] | None = None) -> None: ...
    def __len__(self) -> int: ...
    def __getitem__(self, key: int | slice | tuple[int, int | str]) -> Any: ...
    def __setitem__(self, key: tuple[int, int | str], value: object) -> None: ...
    def __delitem__(self, key: int | slice) -> None: ...
    def __iter__(self) -> Iterator[Any]: ...
    @property
    def shape(self) -> tuple[int, int]: ...
    @property
    def columns(self) -> list[str]: ...
    @property
    def headers(self) -> list[str]: ...
    def set_headers(self, headers: Iterable[str] | None) -> None: ...
    def set(self, row: int, column: int | str, value: object) -> None: ...
    def append(self, row: object) -> None: ...
    def extend(self, rows: Iterable[object]) -> None: ...
    def insert(self, index: int, row: object) -> None: ...
    def clear(self) -> None: ...
    def sort(self, column: int | str, descending: bool = False) -> None: ...
    def reset(self, data: Any = None, columns: Iterable[str] | None = None,
              headers: Iterable[str] | None = None) -> None: ...
    def insert_column(self, index: int, name: str, values: Iterable[object]) -> None: ...
    def remove_column(self, column: int | str) -> None: ...
    # Qt's members, reached by name at run time.
    @property
    def count(self) -> int: ...
    countChanged: types.Signal
    edited: types.Signal
    dataChanged: types.Signal
    headerDataChanged: types.Signal
    layoutAboutToBeChanged: types.Signal
    layoutChanged: types.Signal
    modelAboutToBeReset: types.Signal
    modelReset: types.Signal
    rowsAboutToBeInserted: types.Signal
    rowsInserted: types.Signal
    rowsAboutToBeMoved: types.Signal
    rowsMoved: types.Signal
    rowsAboutToBeRemoved: types.Signal
    rowsRemoved: types.Signal
    columnsAboutToBeInserted: types.Signal
    columnsInserted: types.Signal
    columnsAboutToBeMoved: types.Signal
    columnsMoved: types.Signal
    columnsAboutToBeRemoved: types.Signal
    columnsRemoved: types.Signal
    def submit(self) -> bool: ...
    def revert(self) -> None: ...

def set_message_handler(handler: _MessageHandler | _Logger | None) -> None: ...

class QQmlComponent(QObject):
    def __init__(self, engine: QQmlEngine, url: str) -> None: ...
    def create(self) -> Any: ...
    def errors(self) -> list[QQmlError]: ...
    def is_ready(self) -> bool: ...
    def is_error(self) -> bool: ...
    def url(self) -> str: ...
    # Qt's members, reached by name at run time.
    @property
    def progress(self) -> float: ...
    def errorString(self) -> str: ...
    progressChanged: types.Signal
    statusChanged: types.Signal

class QQmlProperty(metaclass=_BindingType):
    # Made by the module only (a property value source's target).
    @property
    def object(self) -> _QmlObject | None: ...
    @property
    def name(self) -> str: ...
    def read(self) -> Any: ...
    def write(self, value: Any) -> bool: ...

# -- classes for QML written in Python ------------------------------------------------------
_Class = TypeVar("_Class", bound=type)

class Object(QObject):
    def __init__(self, parent: QObject | None = None) -> None: ...

class Item(QQuickItem):
    def __init__(self, parent: QObject | None = None) -> None: ...

class PaintedItem(QQuickPaintedItem):
    def __init__(self, parent: QObject | None = None) -> None: ...

class Property(metaclass=_BindingType):
    # Its type is a Python type (str, int, float, bool, list, dict, datetime.*), a typed
    # constructor (QColor, QPointF, ...), a class for QML or Qt object class, or [cls] for a
    # list of objects of cls.
    def __init__(
        self,
        type: object,
        default: object = None,
        *,
        read_only: bool = False,
        constant: bool = False,
        notify: str | None = None,
        doc: str | None = None,
    ) -> None: ...
    def __call__(self, getter: Callable[[Any], Any]) -> Property: ...
    def setter(self, setter: Callable[[Any, Any], object]) -> Property: ...
    def __get__(self, instance: object, owner: type | None = None) -> Any: ...
    def __set__(self, instance: object, value: object) -> None: ...
    def __delete__(self, instance: object) -> NoReturn: ...
    def __set_name__(self, owner: type, name: str) -> None: ...
    @property
    def type(self) -> object: ...
    @property
    def name(self) -> str: ...
    @property
    def doc(self) -> str | None: ...

class Signal(metaclass=_BindingType):
    # The declaration; on an instance it reads as that object's types.Signal.
    def __init__(self, *args: object, **kwargs: object) -> None: ...
    def __get__(self, instance: object, owner: type | None = None) -> Any: ...
    def __set_name__(self, owner: type, name: str) -> None: ...

def slot(*args: Any, **kwargs: Any) -> Any: ...
def qml_type(
    uri: str,
    major: int,
    minor: int = 0,
    name: str | None = None,
    *,
    uncreatable: str | None = None,
    attached: type | None = None,
) -> Callable[[_Class], _Class]: ...
def qml_singleton(
    uri: str,
    major: int,
    minor: int = 0,
    name: str | None = None,
    *,
    instance: object = None,
    factory: Callable[[QQmlEngine], object] | None = None,
) -> Any: ...
def qml_attached_properties_object(cls: type, object: QObject, create: bool = True) -> Any: ...
def class_info(**kwargs: str) -> Callable[[_Class], _Class]: ...
def qml_types() -> list[dict[str, Any]]: ...
def qmltypes(uri: str | None = None) -> str: ...
def describe_qml_class(cls: type) -> str: ...

# -- painting --------------------------------------------------------------------------------
class PenStyle(metaclass=_BindingType):
    # An enumeration of the binding library's kind: ints compare equal to its members.
    NoPen: ClassVar[PenStyle]
    SolidLine: ClassVar[PenStyle]
    DashLine: ClassVar[PenStyle]
    DotLine: ClassVar[PenStyle]
    DashDotLine: ClassVar[PenStyle]
    DashDotDotLine: ClassVar[PenStyle]
    __members__: ClassVar[dict[str, PenStyle]]
    def __init__(self, value: int) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def __int__(self) -> int: ...
    def __index__(self) -> int: ...
    def __getstate__(self) -> tuple[int]: ...
    def __setstate__(self, state: tuple[int]) -> None: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class BrushStyle(metaclass=_BindingType):
    # An enumeration of the binding library's kind: ints compare equal to its members.
    NoBrush: ClassVar[BrushStyle]
    SolidPattern: ClassVar[BrushStyle]
    __members__: ClassVar[dict[str, BrushStyle]]
    def __init__(self, value: int) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    def __ne__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def __int__(self) -> int: ...
    def __index__(self) -> int: ...
    def __getstate__(self) -> tuple[int]: ...
    def __setstate__(self, state: tuple[int]) -> None: ...
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...

class QBrush(metaclass=_BindingType):
    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, style: BrushStyle, /) -> None: ...
    @overload
    def __init__(self, color: _ColorLike, /) -> None: ...
    @overload
    def __init__(self, color: _ColorLike, style: BrushStyle, /) -> None: ...
    @property
    def color(self) -> _Float64Array: ...
    @color.setter
    def color(self, value: _ColorLike) -> None: ...
    @property
    def style(self) -> BrushStyle: ...
    @style.setter
    def style(self, value: BrushStyle) -> None: ...

class QPen(metaclass=_BindingType):
    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, color: _ColorLike, /) -> None: ...
    @overload
    def __init__(self, style: PenStyle, /) -> None: ...
    @property
    def color(self) -> _Float64Array: ...
    @color.setter
    def color(self, value: _ColorLike) -> None: ...
    @property
    def style(self) -> PenStyle: ...
    @style.setter
    def style(self, value: PenStyle) -> None: ...
    @property
    def width(self) -> float: ...
    @width.setter
    def width(self, value: float) -> None: ...

class QPainterPath(metaclass=_BindingType):
    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, other: QPainterPath) -> None: ...
    def move_to(self, point: _PointLike) -> None: ...
    def line_to(self, point: _PointLike) -> None: ...
    def cubic_to(self, control1: _PointLike, control2: _PointLike, point: _PointLike) -> None: ...
    def quad_to(self, control: _PointLike, point: _PointLike) -> None: ...
    def arc_to(self, rect: _RectLike, start: float, sweep: float) -> None: ...
    def close_subpath(self) -> None: ...
    def add_rect(self, rect: _RectLike) -> None: ...
    def add_ellipse(self, rect: _RectLike) -> None: ...
    def add_rounded_rect(self, rect: _RectLike, x_radius: float, y_radius: float) -> None: ...
    def add_polygon(self, points: _PointsLike) -> None: ...
    def bounding_rect(self) -> _Float64Array: ...
    def contains(self, point: _PointLike) -> bool: ...
    def length(self) -> float: ...
    @property
    def is_empty(self) -> bool: ...
    @property
    def element_count(self) -> int: ...

class QPainter(metaclass=_BindingType):
    # No constructor: a CanvasView hands one to its painter for each repaint, and it works
    # only during that repaint.
    def begin_native_painting(self) -> None: ...
    def end_native_painting(self) -> None: ...
    def draw_ellipse(self, rect: _RectLike, /) -> None: ...
    def draw_line(self, start: _PointLike, end: _PointLike, /) -> None: ...
    @overload
    def draw_image(self, rect: _RectLike, image: _ImageLike, /) -> None: ...
    # The length of the sequence (4 or 2) picks the overload, which types cannot say.
    @overload
    def draw_image(self, point: _PointLike, image: _ImageLike, /) -> None: ...  # type: ignore[misc]
    def draw_polyline(self, points: _PointsLike, /) -> None: ...
    @overload
    def draw_text(self, point: _PointLike, text: str, /) -> None: ...
    @overload
    def draw_text(self, rect: _RectLike, text: str, /, flags: int = ...) -> None: ...
    def draw_rect(self, rect: _RectLike, /) -> None: ...
    def fill_rect(self, rect: _RectLike, brush: QBrush, /) -> None: ...
    @property
    def pen(self) -> QPen: ...
    @pen.setter
    def pen(self, value: QPen) -> None: ...
    @overload
    def set_pen(self, color: _ColorLike, /) -> None: ...
    @overload
    def set_pen(self, color: _ColorLike, width: float, /) -> None: ...
    @property
    def brush(self) -> QBrush: ...
    @brush.setter
    def brush(self, value: QBrush) -> None: ...
    @property
    def opacity(self) -> float: ...
    @opacity.setter
    def opacity(self, value: float) -> None: ...
    @property
    def width(self) -> float: ...
    @property
    def height(self) -> float: ...
    def reset_transform(self) -> None: ...
    def translate(self, offset: _PointLike, /) -> None: ...
    def scale(self, sx: float, sy: float, /) -> None: ...
    def rotate(self, degrees: float, /) -> None: ...
    def shear(self, sh: float, sv: float, /) -> None: ...
    @property
    def transform(self) -> _Float64Array: ...
    @transform.setter
    def transform(self, value: _MatrixLike) -> None: ...
    @property
    def render_hints(self) -> int: ...
    @render_hints.setter
    def render_hints(self, value: int) -> None: ...
    def set_render_hint(self, hint: int, /, on: bool = True) -> None: ...
    def save(self) -> None: ...
    def restore(self) -> None: ...
    def set_font(
        self,
        family: str | None = None,
        point_size: float | None = None,
        pixel_size: int | None = None,
        bold: bool | None = None,
        italic: bool | None = None,
    ) -> None: ...
    @property
    def font(self) -> _Font: ...
    def text_bounds(self, rect: _RectLike, text: str, /, flags: int = ...) -> _Float64Array: ...
    def text_size(self, text: str, /) -> _Float64Array: ...
    def draw_polygon(self, points: _PointsLike, /, fill_rule: int = 0) -> None: ...
    def draw_points(self, points: _PointsLike, /) -> None: ...
    def draw_rounded_rect(self, rect: _RectLike, x_radius: float, y_radius: float, /) -> None: ...
    def draw_arc(self, rect: _RectLike, start: float, span: float, /) -> None: ...
    def draw_pie(self, rect: _RectLike, start: float, span: float, /) -> None: ...
    def draw_path(self, path: QPainterPath, /) -> None: ...
    @overload
    def fill_path(self, path: QPainterPath, brush: QBrush, /) -> None: ...
    @overload
    def fill_path(self, path: QPainterPath, color: _ColorLike, /) -> None: ...
    def stroke_path(self, path: QPainterPath, pen: QPen, /) -> None: ...
    def set_brush(self, color: _ColorLike, /) -> None: ...
    def set_clip_rect(self, rect: _RectLike, /, operation: int = 1) -> None: ...
    def set_clip_path(self, path: QPainterPath, /, operation: int = 1) -> None: ...
    @property
    def clipping(self) -> bool: ...
    @clipping.setter
    def clipping(self, value: bool) -> None: ...
    class RenderHint(enum.IntFlag):
        Antialiasing = 1
        TextAntialiasing = 2
        SmoothPixmapTransform = 4
        HighQualityAntialiasing = 8
        NonCosmeticDefaultPen = 16
        Qt4CompatiblePainting = 32
        LosslessImageRendering = 64
    RenderHints = RenderHint
    Antialiasing = RenderHint.Antialiasing
    TextAntialiasing = RenderHint.TextAntialiasing
    SmoothPixmapTransform = RenderHint.SmoothPixmapTransform
    HighQualityAntialiasing = RenderHint.HighQualityAntialiasing
    NonCosmeticDefaultPen = RenderHint.NonCosmeticDefaultPen
    Qt4CompatiblePainting = RenderHint.Qt4CompatiblePainting
    LosslessImageRendering = RenderHint.LosslessImageRendering

class QtNamespace(metaclass=_BindingType):
    # Qt's own enumerations (Qt.AlignCenter, Qt.AlignmentFlag, ...), about a hundred of
    # them, each made when one of its names is first used: an IntEnum or IntFlag class, or
    # one of its members. Every name is written out, so that a misspelt one is refused.
    def __dir__(self) -> list[str]: ...
    # -- Qt's enumerations: written by tools/generate_qt_stub.py from the module --
    class AlignmentFlag(enum.IntFlag):
        AlignLeft = 1
        AlignLeading = 1
        AlignRight = 2
        AlignTrailing = 2
        AlignHCenter = 4
        AlignJustify = 8
        AlignAbsolute = 16
        AlignHorizontal_Mask = 31
        AlignTop = 32
        AlignBottom = 64
        AlignVCenter = 128
        AlignBaseline = 256
        AlignVertical_Mask = 480
        AlignCenter = 132
    Alignment = AlignmentFlag
    class ApplicationAttribute(enum.IntEnum):
        AA_ImmediateWidgetCreation = 0
        AA_MSWindowsUseDirect3DByDefault = 1
        AA_DontShowIconsInMenus = 2
        AA_NativeWindows = 3
        AA_DontCreateNativeWidgetSiblings = 4
        AA_PluginApplication = 5
        AA_MacPluginApplication = 5
        AA_DontUseNativeMenuBar = 6
        AA_MacDontSwapCtrlAndMeta = 7
        AA_Use96Dpi = 8
        AA_DisableNativeVirtualKeyboard = 9
        AA_X11InitThreads = 10
        AA_SynthesizeTouchForUnhandledMouseEvents = 11
        AA_SynthesizeMouseForUnhandledTouchEvents = 12
        AA_UseHighDpiPixmaps = 13
        AA_ForceRasterWidgets = 14
        AA_UseDesktopOpenGL = 15
        AA_UseOpenGLES = 16
        AA_UseSoftwareOpenGL = 17
        AA_ShareOpenGLContexts = 18
        AA_SetPalette = 19
        AA_EnableHighDpiScaling = 20
        AA_DisableHighDpiScaling = 21
        AA_UseStyleSheetPropagationInWidgetStyles = 22
        AA_DontUseNativeDialogs = 23
        AA_SynthesizeMouseForUnhandledTabletEvents = 24
        AA_CompressHighFrequencyEvents = 25
        AA_DontCheckOpenGLContextThreadAffinity = 26
        AA_DisableShaderDiskCache = 27
        AA_DontShowShortcutsInContextMenus = 28
        AA_CompressTabletEvents = 29
        AA_DisableWindowContextHelpButton = 30
        AA_DisableSessionManager = 31
        AA_AttributeCount = 32
    class ApplicationState(enum.IntEnum):
        ApplicationSuspended = 0
        ApplicationHidden = 1
        ApplicationInactive = 2
        ApplicationActive = 4
    class ArrowType(enum.IntEnum):
        NoArrow = 0
        UpArrow = 1
        DownArrow = 2
        LeftArrow = 3
        RightArrow = 4
    class AspectRatioMode(enum.IntEnum):
        IgnoreAspectRatio = 0
        KeepAspectRatio = 1
        KeepAspectRatioByExpanding = 2
    class Axis(enum.IntEnum):
        XAxis = 0
        YAxis = 1
        ZAxis = 2
    class BGMode(enum.IntEnum):
        TransparentMode = 0
        OpaqueMode = 1
    class BrushStyle(enum.IntEnum):
        NoBrush = 0
        SolidPattern = 1
        Dense1Pattern = 2
        Dense2Pattern = 3
        Dense3Pattern = 4
        Dense4Pattern = 5
        Dense5Pattern = 6
        Dense6Pattern = 7
        Dense7Pattern = 8
        HorPattern = 9
        VerPattern = 10
        CrossPattern = 11
        BDiagPattern = 12
        FDiagPattern = 13
        DiagCrossPattern = 14
        LinearGradientPattern = 15
        RadialGradientPattern = 16
        ConicalGradientPattern = 17
        TexturePattern = 24
    class CaseSensitivity(enum.IntEnum):
        CaseInsensitive = 0
        CaseSensitive = 1
    class CheckState(enum.IntEnum):
        Unchecked = 0
        PartiallyChecked = 1
        Checked = 2
    class ChecksumType(enum.IntEnum):
        ChecksumIso3309 = 0
        ChecksumItuV41 = 1
    class ClipOperation(enum.IntEnum):
        NoClip = 0
        ReplaceClip = 1
        IntersectClip = 2
    class ConnectionType(enum.IntEnum):
        AutoConnection = 0
        DirectConnection = 1
        QueuedConnection = 2
        BlockingQueuedConnection = 3
        UniqueConnection = 128
    class ContextMenuPolicy(enum.IntEnum):
        NoContextMenu = 0
        DefaultContextMenu = 1
        ActionsContextMenu = 2
        CustomContextMenu = 3
        PreventContextMenu = 4
    class Corner(enum.IntEnum):
        TopLeftCorner = 0
        TopRightCorner = 1
        BottomLeftCorner = 2
        BottomRightCorner = 3
    class CursorMoveStyle(enum.IntEnum):
        LogicalMoveStyle = 0
        VisualMoveStyle = 1
    class CursorShape(enum.IntEnum):
        ArrowCursor = 0
        UpArrowCursor = 1
        CrossCursor = 2
        WaitCursor = 3
        IBeamCursor = 4
        SizeVerCursor = 5
        SizeHorCursor = 6
        SizeBDiagCursor = 7
        SizeFDiagCursor = 8
        SizeAllCursor = 9
        BlankCursor = 10
        SplitVCursor = 11
        SplitHCursor = 12
        PointingHandCursor = 13
        ForbiddenCursor = 14
        WhatsThisCursor = 15
        BusyCursor = 16
        OpenHandCursor = 17
        ClosedHandCursor = 18
        DragCopyCursor = 19
        DragMoveCursor = 20
        DragLinkCursor = 21
        LastCursor = 21
        BitmapCursor = 24
        CustomCursor = 25
    class DateFormat(enum.IntEnum):
        TextDate = 0
        ISODate = 1
        SystemLocaleDate = 2
        LocalDate = 2
        LocaleDate = 3
        SystemLocaleShortDate = 4
        SystemLocaleLongDate = 5
        DefaultLocaleShortDate = 6
        DefaultLocaleLongDate = 7
        RFC2822Date = 8
        ISODateWithMs = 9
    class DayOfWeek(enum.IntEnum):
        Monday = 1
        Tuesday = 2
        Wednesday = 3
        Thursday = 4
        Friday = 5
        Saturday = 6
        Sunday = 7
    class DockWidgetArea(enum.IntEnum):
        LeftDockWidgetArea = 1
        RightDockWidgetArea = 2
        TopDockWidgetArea = 4
        BottomDockWidgetArea = 8
        DockWidgetArea_Mask = 15
        AllDockWidgetAreas = 15
        NoDockWidgetArea = 0
    class DockWidgetAreas(enum.IntFlag):
        LeftDockWidgetArea = 1
        RightDockWidgetArea = 2
        TopDockWidgetArea = 4
        BottomDockWidgetArea = 8
        DockWidgetArea_Mask = 15
        AllDockWidgetAreas = 15
        NoDockWidgetArea = 0
    class DropAction(enum.IntEnum):
        CopyAction = 1
        MoveAction = 2
        LinkAction = 4
        ActionMask = 255
        TargetMoveAction = 32770
        IgnoreAction = 0
    class DropActions(enum.IntFlag):
        CopyAction = 1
        MoveAction = 2
        LinkAction = 4
        ActionMask = 255
        TargetMoveAction = 32770
        IgnoreAction = 0
    class Edge(enum.IntEnum):
        TopEdge = 1
        LeftEdge = 2
        RightEdge = 4
        BottomEdge = 8
    class Edges(enum.IntFlag):
        TopEdge = 1
        LeftEdge = 2
        RightEdge = 4
        BottomEdge = 8
    class EnterKeyType(enum.IntEnum):
        EnterKeyDefault = 0
        EnterKeyReturn = 1
        EnterKeyDone = 2
        EnterKeyGo = 3
        EnterKeySend = 4
        EnterKeySearch = 5
        EnterKeyNext = 6
        EnterKeyPrevious = 7
    class FillRule(enum.IntEnum):
        OddEvenFill = 0
        WindingFill = 1
    class FocusPolicy(enum.IntEnum):
        NoFocus = 0
        TabFocus = 1
        ClickFocus = 2
        StrongFocus = 11
        WheelFocus = 15
    class FocusReason(enum.IntEnum):
        MouseFocusReason = 0
        TabFocusReason = 1
        BacktabFocusReason = 2
        ActiveWindowFocusReason = 3
        PopupFocusReason = 4
        ShortcutFocusReason = 5
        MenuBarFocusReason = 6
        OtherFocusReason = 7
        NoFocusReason = 8
    class GestureState(enum.IntEnum):
        NoGesture = 0
        GestureStarted = 1
        GestureUpdated = 2
        GestureFinished = 3
        GestureCanceled = 4
    class GestureType(enum.IntEnum):
        TapGesture = 1
        TapAndHoldGesture = 2
        PanGesture = 3
        PinchGesture = 4
        SwipeGesture = 5
        CustomGesture = 256
        LastGestureType = -1
    class GlobalColor(enum.IntEnum):
        color0 = 0
        color1 = 1
        black = 2
        white = 3
        darkGray = 4
        gray = 5
        lightGray = 6
        red = 7
        green = 8
        blue = 9
        cyan = 10
        magenta = 11
        yellow = 12
        darkRed = 13
        darkGreen = 14
        darkBlue = 15
        darkCyan = 16
        darkMagenta = 17
        darkYellow = 18
        transparent = 19
    class HighDpiScaleFactorRoundingPolicy(enum.IntEnum):
        Unset = 0
        Round = 1
        Ceil = 2
        Floor = 3
        RoundPreferFloor = 4
        PassThrough = 5
    class ImageConversionFlag(enum.IntFlag):
        ColorMode_Mask = 3
        AutoColor = 0
        ColorOnly = 3
        MonoOnly = 2
        AlphaDither_Mask = 12
        ThresholdAlphaDither = 0
        OrderedAlphaDither = 4
        DiffuseAlphaDither = 8
        NoAlpha = 12
        Dither_Mask = 48
        DiffuseDither = 0
        OrderedDither = 16
        ThresholdDither = 32
        DitherMode_Mask = 192
        AutoDither = 0
        PreferDither = 64
        AvoidDither = 128
        NoOpaqueDetection = 256
        NoFormatConversion = 512
    ImageConversionFlags = ImageConversionFlag
    class InputMethodHint(enum.IntEnum):
        ImhNone = 0
        ImhHiddenText = 1
        ImhSensitiveData = 2
        ImhNoAutoUppercase = 4
        ImhPreferNumbers = 8
        ImhPreferUppercase = 16
        ImhPreferLowercase = 32
        ImhNoPredictiveText = 64
        ImhDate = 128
        ImhTime = 256
        ImhPreferLatin = 512
        ImhMultiLine = 1024
        ImhNoEditMenu = 2048
        ImhNoTextHandles = 4096
        ImhDigitsOnly = 65536
        ImhFormattedNumbersOnly = 131072
        ImhUppercaseOnly = 262144
        ImhLowercaseOnly = 524288
        ImhDialableCharactersOnly = 1048576
        ImhEmailCharactersOnly = 2097152
        ImhUrlCharactersOnly = 4194304
        ImhLatinOnly = 8388608
        ImhExclusiveInputMask = -65536
    class InputMethodHints(enum.IntFlag):
        ImhNone = 0
        ImhHiddenText = 1
        ImhSensitiveData = 2
        ImhNoAutoUppercase = 4
        ImhPreferNumbers = 8
        ImhPreferUppercase = 16
        ImhPreferLowercase = 32
        ImhNoPredictiveText = 64
        ImhDate = 128
        ImhTime = 256
        ImhPreferLatin = 512
        ImhMultiLine = 1024
        ImhNoEditMenu = 2048
        ImhNoTextHandles = 4096
        ImhDigitsOnly = 65536
        ImhFormattedNumbersOnly = 131072
        ImhUppercaseOnly = 262144
        ImhLowercaseOnly = 524288
        ImhDialableCharactersOnly = 1048576
        ImhEmailCharactersOnly = 2097152
        ImhUrlCharactersOnly = 4194304
        ImhLatinOnly = 8388608
        ImhExclusiveInputMask = -65536
    class InputMethodQueries(enum.IntFlag):
        ImEnabled = 1
        ImCursorRectangle = 2
        ImMicroFocus = 2
        ImFont = 4
        ImCursorPosition = 8
        ImSurroundingText = 16
        ImCurrentSelection = 32
        ImMaximumTextLength = 64
        ImAnchorPosition = 128
        ImHints = 256
        ImPreferredLanguage = 512
        ImAbsolutePosition = 1024
        ImTextBeforeCursor = 2048
        ImTextAfterCursor = 4096
        ImEnterKeyType = 8192
        ImAnchorRectangle = 16384
        ImInputItemClipRectangle = 32768
        ImPlatformData = -2147483648
        ImQueryInput = 16570
        ImQueryAll = -1
    class InputMethodQuery(enum.IntEnum):
        ImEnabled = 1
        ImCursorRectangle = 2
        ImMicroFocus = 2
        ImFont = 4
        ImCursorPosition = 8
        ImSurroundingText = 16
        ImCurrentSelection = 32
        ImMaximumTextLength = 64
        ImAnchorPosition = 128
        ImHints = 256
        ImPreferredLanguage = 512
        ImAbsolutePosition = 1024
        ImTextBeforeCursor = 2048
        ImTextAfterCursor = 4096
        ImEnterKeyType = 8192
        ImAnchorRectangle = 16384
        ImInputItemClipRectangle = 32768
        ImPlatformData = -2147483648
        ImQueryInput = 16570
        ImQueryAll = -1
    class ItemDataRole(enum.IntEnum):
        DisplayRole = 0
        DecorationRole = 1
        EditRole = 2
        ToolTipRole = 3
        StatusTipRole = 4
        WhatsThisRole = 5
        FontRole = 6
        TextAlignmentRole = 7
        BackgroundRole = 8
        ForegroundRole = 9
        BackgroundColorRole = 8
        TextColorRole = 9
        CheckStateRole = 10
        AccessibleTextRole = 11
        AccessibleDescriptionRole = 12
        SizeHintRole = 13
        InitialSortOrderRole = 14
        DisplayPropertyRole = 27
        DecorationPropertyRole = 28
        ToolTipPropertyRole = 29
        StatusTipPropertyRole = 30
        WhatsThisPropertyRole = 31
        UserRole = 256
    class ItemFlag(enum.IntFlag):
        NoItemFlags = 0
        ItemIsSelectable = 1
        ItemIsEditable = 2
        ItemIsDragEnabled = 4
        ItemIsDropEnabled = 8
        ItemIsUserCheckable = 16
        ItemIsEnabled = 32
        ItemIsAutoTristate = 64
        ItemIsTristate = 64
        ItemNeverHasChildren = 128
        ItemIsUserTristate = 256
    ItemFlags = ItemFlag
    class ItemSelectionMode(enum.IntEnum):
        ContainsItemShape = 0
        IntersectsItemShape = 1
        ContainsItemBoundingRect = 2
        IntersectsItemBoundingRect = 3
    class ItemSelectionOperation(enum.IntEnum):
        ReplaceSelection = 0
        AddToSelection = 1
    class Key(enum.IntEnum):
        Key_Escape = 16777216
        Key_Tab = 16777217
        Key_Backtab = 16777218
        Key_Backspace = 16777219
        Key_Return = 16777220
        Key_Enter = 16777221
        Key_Insert = 16777222
        Key_Delete = 16777223
        Key_Pause = 16777224
        Key_Print = 16777225
        Key_SysReq = 16777226
        Key_Clear = 16777227
        Key_Home = 16777232
        Key_End = 16777233
        Key_Left = 16777234
        Key_Up = 16777235
        Key_Right = 16777236
        Key_Down = 16777237
        Key_PageUp = 16777238
        Key_PageDown = 16777239
        Key_Shift = 16777248
        Key_Control = 16777249
        Key_Meta = 16777250
        Key_Alt = 16777251
        Key_CapsLock = 16777252
        Key_NumLock = 16777253
        Key_ScrollLock = 16777254
        Key_F1 = 16777264
        Key_F2 = 16777265
        Key_F3 = 16777266
        Key_F4 = 16777267
        Key_F5 = 16777268
        Key_F6 = 16777269
        Key_F7 = 16777270
        Key_F8 = 16777271
        Key_F9 = 16777272
        Key_F10 = 16777273
        Key_F11 = 16777274
        Key_F12 = 16777275
        Key_F13 = 16777276
        Key_F14 = 16777277
        Key_F15 = 16777278
        Key_F16 = 16777279
        Key_F17 = 16777280
        Key_F18 = 16777281
        Key_F19 = 16777282
        Key_F20 = 16777283
        Key_F21 = 16777284
        Key_F22 = 16777285
        Key_F23 = 16777286
        Key_F24 = 16777287
        Key_F25 = 16777288
        Key_F26 = 16777289
        Key_F27 = 16777290
        Key_F28 = 16777291
        Key_F29 = 16777292
        Key_F30 = 16777293
        Key_F31 = 16777294
        Key_F32 = 16777295
        Key_F33 = 16777296
        Key_F34 = 16777297
        Key_F35 = 16777298
        Key_Super_L = 16777299
        Key_Super_R = 16777300
        Key_Menu = 16777301
        Key_Hyper_L = 16777302
        Key_Hyper_R = 16777303
        Key_Help = 16777304
        Key_Direction_L = 16777305
        Key_Direction_R = 16777312
        Key_Space = 32
        Key_Any = 32
        Key_Exclam = 33
        Key_QuoteDbl = 34
        Key_NumberSign = 35
        Key_Dollar = 36
        Key_Percent = 37
        Key_Ampersand = 38
        Key_Apostrophe = 39
        Key_ParenLeft = 40
        Key_ParenRight = 41
        Key_Asterisk = 42
        Key_Plus = 43
        Key_Comma = 44
        Key_Minus = 45
        Key_Period = 46
        Key_Slash = 47
        Key_0 = 48
        Key_1 = 49
        Key_2 = 50
        Key_3 = 51
        Key_4 = 52
        Key_5 = 53
        Key_6 = 54
        Key_7 = 55
        Key_8 = 56
        Key_9 = 57
        Key_Colon = 58
        Key_Semicolon = 59
        Key_Less = 60
        Key_Equal = 61
        Key_Greater = 62
        Key_Question = 63
        Key_At = 64
        Key_A = 65
        Key_B = 66
        Key_C = 67
        Key_D = 68
        Key_E = 69
        Key_F = 70
        Key_G = 71
        Key_H = 72
        Key_I = 73
        Key_J = 74
        Key_K = 75
        Key_L = 76
        Key_M = 77
        Key_N = 78
        Key_O = 79
        Key_P = 80
        Key_Q = 81
        Key_R = 82
        Key_S = 83
        Key_T = 84
        Key_U = 85
        Key_V = 86
        Key_W = 87
        Key_X = 88
        Key_Y = 89
        Key_Z = 90
        Key_BracketLeft = 91
        Key_Backslash = 92
        Key_BracketRight = 93
        Key_AsciiCircum = 94
        Key_Underscore = 95
        Key_QuoteLeft = 96
        Key_BraceLeft = 123
        Key_Bar = 124
        Key_BraceRight = 125
        Key_AsciiTilde = 126
        Key_nobreakspace = 160
        Key_exclamdown = 161
        Key_cent = 162
        Key_sterling = 163
        Key_currency = 164
        Key_yen = 165
        Key_brokenbar = 166
        Key_section = 167
        Key_diaeresis = 168
        Key_copyright = 169
        Key_ordfeminine = 170
        Key_guillemotleft = 171
        Key_notsign = 172
        Key_hyphen = 173
        Key_registered = 174
        Key_macron = 175
        Key_degree = 176
        Key_plusminus = 177
        Key_twosuperior = 178
        Key_threesuperior = 179
        Key_acute = 180
        Key_mu = 181
        Key_paragraph = 182
        Key_periodcentered = 183
        Key_cedilla = 184
        Key_onesuperior = 185
        Key_masculine = 186
        Key_guillemotright = 187
        Key_onequarter = 188
        Key_onehalf = 189
        Key_threequarters = 190
        Key_questiondown = 191
        Key_Agrave = 192
        Key_Aacute = 193
        Key_Acircumflex = 194
        Key_Atilde = 195
        Key_Adiaeresis = 196
        Key_Aring = 197
        Key_AE = 198
        Key_Ccedilla = 199
        Key_Egrave = 200
        Key_Eacute = 201
        Key_Ecircumflex = 202
        Key_Ediaeresis = 203
        Key_Igrave = 204
        Key_Iacute = 205
        Key_Icircumflex = 206
        Key_Idiaeresis = 207
        Key_ETH = 208
        Key_Ntilde = 209
        Key_Ograve = 210
        Key_Oacute = 211
        Key_Ocircumflex = 212
        Key_Otilde = 213
        Key_Odiaeresis = 214
        Key_multiply = 215
        Key_Ooblique = 216
        Key_Ugrave = 217
        Key_Uacute = 218
        Key_Ucircumflex = 219
        Key_Udiaeresis = 220
        Key_Yacute = 221
        Key_THORN = 222
        Key_ssharp = 223
        Key_division = 247
        Key_ydiaeresis = 255
        Key_AltGr = 16781571
        Key_Multi_key = 16781600
        Key_Codeinput = 16781623
        Key_SingleCandidate = 16781628
        Key_MultipleCandidate = 16781629
        Key_PreviousCandidate = 16781630
        Key_Mode_switch = 16781694
        Key_Kanji = 16781601
        Key_Muhenkan = 16781602
        Key_Henkan = 16781603
        Key_Romaji = 16781604
        Key_Hiragana = 16781605
        Key_Katakana = 16781606
        Key_Hiragana_Katakana = 16781607
        Key_Zenkaku = 16781608
        Key_Hankaku = 16781609
        Key_Zenkaku_Hankaku = 16781610
        Key_Touroku = 16781611
        Key_Massyo = 16781612
        Key_Kana_Lock = 16781613
        Key_Kana_Shift = 16781614
        Key_Eisu_Shift = 16781615
        Key_Eisu_toggle = 16781616
        Key_Hangul = 16781617
        Key_Hangul_Start = 16781618
        Key_Hangul_End = 16781619
        Key_Hangul_Hanja = 16781620
        Key_Hangul_Jamo = 16781621
        Key_Hangul_Romaja = 16781622
        Key_Hangul_Jeonja = 16781624
        Key_Hangul_Banja = 16781625
        Key_Hangul_PreHanja = 16781626
        Key_Hangul_PostHanja = 16781627
        Key_Hangul_Special = 16781631
        Key_Dead_Grave = 16781904
        Key_Dead_Acute = 16781905
        Key_Dead_Circumflex = 16781906
        Key_Dead_Tilde = 16781907
        Key_Dead_Macron = 16781908
        Key_Dead_Breve = 16781909
        Key_Dead_Abovedot = 16781910
        Key_Dead_Diaeresis = 16781911
        Key_Dead_Abovering = 16781912
        Key_Dead_Doubleacute = 16781913
        Key_Dead_Caron = 16781914
        Key_Dead_Cedilla = 16781915
        Key_Dead_Ogonek = 16781916
        Key_Dead_Iota = 16781917
        Key_Dead_Voiced_Sound = 16781918
        Key_Dead_Semivoiced_Sound = 16781919
        Key_Dead_Belowdot = 16781920
        Key_Dead_Hook = 16781921
        Key_Dead_Horn = 16781922
        Key_Dead_Stroke = 16781923
        Key_Dead_Abovecomma = 16781924
        Key_Dead_Abovereversedcomma = 16781925
        Key_Dead_Doublegrave = 16781926
        Key_Dead_Belowring = 16781927
        Key_Dead_Belowmacron = 16781928
        Key_Dead_Belowcircumflex = 16781929
        Key_Dead_Belowtilde = 16781930
        Key_Dead_Belowbreve = 16781931
        Key_Dead_Belowdiaeresis = 16781932
        Key_Dead_Invertedbreve = 16781933
        Key_Dead_Belowcomma = 16781934
        Key_Dead_Currency = 16781935
        Key_Dead_a = 16781952
        Key_Dead_A = 16781953
        Key_Dead_e = 16781954
        Key_Dead_E = 16781955
        Key_Dead_i = 16781956
        Key_Dead_I = 16781957
        Key_Dead_o = 16781958
        Key_Dead_O = 16781959
        Key_Dead_u = 16781960
        Key_Dead_U = 16781961
        Key_Dead_Small_Schwa = 16781962
        Key_Dead_Capital_Schwa = 16781963
        Key_Dead_Greek = 16781964
        Key_Dead_Lowline = 16781968
        Key_Dead_Aboveverticalline = 16781969
        Key_Dead_Belowverticalline = 16781970
        Key_Dead_Longsolidusoverlay = 16781971
        Key_Back = 16777313
        Key_Forward = 16777314
        Key_Stop = 16777315
        Key_Refresh = 16777316
        Key_VolumeDown = 16777328
        Key_VolumeMute = 16777329
        Key_VolumeUp = 16777330
        Key_BassBoost = 16777331
        Key_BassUp = 16777332
        Key_BassDown = 16777333
        Key_TrebleUp = 16777334
        Key_TrebleDown = 16777335
        Key_MediaPlay = 16777344
        Key_MediaStop = 16777345
        Key_MediaPrevious = 16777346
        Key_MediaNext = 16777347
        Key_MediaRecord = 16777348
        Key_MediaPause = 16777349
        Key_MediaTogglePlayPause = 16777350
        Key_HomePage = 16777360
        Key_Favorites = 16777361
        Key_Search = 16777362
        Key_Standby = 16777363
        Key_OpenUrl = 16777364
        Key_LaunchMail = 16777376
        Key_LaunchMedia = 16777377
        Key_Launch0 = 16777378
        Key_Launch1 = 16777379
        Key_Launch2 = 16777380
        Key_Launch3 = 16777381
        Key_Launch4 = 16777382
        Key_Launch5 = 16777383
        Key_Launch6 = 16777384
        Key_Launch7 = 16777385
        Key_Launch8 = 16777386
        Key_Launch9 = 16777387
        Key_LaunchA = 16777388
        Key_LaunchB = 16777389
        Key_LaunchC = 16777390
        Key_LaunchD = 16777391
        Key_LaunchE = 16777392
        Key_LaunchF = 16777393
        Key_MonBrightnessUp = 16777394
        Key_MonBrightnessDown = 16777395
        Key_KeyboardLightOnOff = 16777396
        Key_KeyboardBrightnessUp = 16777397
        Key_KeyboardBrightnessDown = 16777398
        Key_PowerOff = 16777399
        Key_WakeUp = 16777400
        Key_Eject = 16777401
        Key_ScreenSaver = 16777402
        Key_WWW = 16777403
        Key_Memo = 16777404
        Key_LightBulb = 16777405
        Key_Shop = 16777406
        Key_History = 16777407
        Key_AddFavorite = 16777408
        Key_HotLinks = 16777409
        Key_BrightnessAdjust = 16777410
        Key_Finance = 16777411
        Key_Community = 16777412
        Key_AudioRewind = 16777413
        Key_BackForward = 16777414
        Key_ApplicationLeft = 16777415
        Key_ApplicationRight = 16777416
        Key_Book = 16777417
        Key_CD = 16777418
        Key_Calculator = 16777419
        Key_ToDoList = 16777420
        Key_ClearGrab = 16777421
        Key_Close = 16777422
        Key_Copy = 16777423
        Key_Cut = 16777424
        Key_Display = 16777425
        Key_DOS = 16777426
        Key_Documents = 16777427
        Key_Excel = 16777428
        Key_Explorer = 16777429
        Key_Game = 16777430
        Key_Go = 16777431
        Key_iTouch = 16777432
        Key_LogOff = 16777433
        Key_Market = 16777434
        Key_Meeting = 16777435
        Key_MenuKB = 16777436
        Key_MenuPB = 16777437
        Key_MySites = 16777438
        Key_News = 16777439
        Key_OfficeHome = 16777440
        Key_Option = 16777441
        Key_Paste = 16777442
        Key_Phone = 16777443
        Key_Calendar = 16777444
        Key_Reply = 16777445
        Key_Reload = 16777446
        Key_RotateWindows = 16777447
        Key_RotationPB = 16777448
        Key_RotationKB = 16777449
        Key_Save = 16777450
        Key_Send = 16777451
        Key_Spell = 16777452
        Key_SplitScreen = 16777453
        Key_Support = 16777454
        Key_TaskPane = 16777455
        Key_Terminal = 16777456
        Key_Tools = 16777457
        Key_Travel = 16777458
        Key_Video = 16777459
        Key_Word = 16777460
        Key_Xfer = 16777461
        Key_ZoomIn = 16777462
        Key_ZoomOut = 16777463
        Key_Away = 16777464
        Key_Messenger = 16777465
        Key_WebCam = 16777466
        Key_MailForward = 16777467
        Key_Pictures = 16777468
        Key_Music = 16777469
        Key_Battery = 16777470
        Key_Bluetooth = 16777471
        Key_WLAN = 16777472
        Key_UWB = 16777473
        Key_AudioForward = 16777474
        Key_AudioRepeat = 16777475
        Key_AudioRandomPlay = 16777476
        Key_Subtitle = 16777477
        Key_AudioCycleTrack = 16777478
        Key_Time = 16777479
        Key_Hibernate = 16777480
        Key_View = 16777481
        Key_TopMenu = 16777482
        Key_PowerDown = 16777483
        Key_Suspend = 16777484
        Key_ContrastAdjust = 16777485
        Key_LaunchG = 16777486
        Key_LaunchH = 16777487
        Key_TouchpadToggle = 16777488
        Key_TouchpadOn = 16777489
        Key_TouchpadOff = 16777490
        Key_MicMute = 16777491
        Key_Red = 16777492
        Key_Green = 16777493
        Key_Yellow = 16777494
        Key_Blue = 16777495
        Key_ChannelUp = 16777496
        Key_ChannelDown = 16777497
        Key_Guide = 16777498
        Key_Info = 16777499
        Key_Settings = 16777500
        Key_MicVolumeUp = 16777501
        Key_MicVolumeDown = 16777502
        Key_New = 16777504
        Key_Open = 16777505
        Key_Find = 16777506
        Key_Undo = 16777507
        Key_Redo = 16777508
        Key_MediaLast = 16842751
        Key_Select = 16842752
        Key_Yes = 16842753
        Key_No = 16842754
        Key_Cancel = 16908289
        Key_Printer = 16908290
        Key_Execute = 16908291
        Key_Sleep = 16908292
        Key_Play = 16908293
        Key_Zoom = 16908294
        Key_Exit = 16908298
        Key_Context1 = 17825792
        Key_Context2 = 17825793
        Key_Context3 = 17825794
        Key_Context4 = 17825795
        Key_Call = 17825796
        Key_Hangup = 17825797
        Key_Flip = 17825798
        Key_ToggleCallHangup = 17825799
        Key_VoiceDial = 17825800
        Key_LastNumberRedial = 17825801
        Key_Camera = 17825824
        Key_CameraFocus = 17825825
        Key_unknown = 33554431
    class KeyboardModifier(enum.IntFlag):
        NoModifier = 0
        ShiftModifier = 33554432
        ControlModifier = 67108864
        AltModifier = 134217728
        MetaModifier = 268435456
        KeypadModifier = 536870912
        GroupSwitchModifier = 1073741824
        KeyboardModifierMask = -33554432
    KeyboardModifiers = KeyboardModifier
    class LayoutDirection(enum.IntEnum):
        LeftToRight = 0
        RightToLeft = 1
        LayoutDirectionAuto = 2
    class MaskMode(enum.IntEnum):
        MaskInColor = 0
        MaskOutColor = 1
    class MatchFlag(enum.IntFlag):
        MatchExactly = 0
        MatchContains = 1
        MatchStartsWith = 2
        MatchEndsWith = 3
        MatchRegExp = 4
        MatchWildcard = 5
        MatchFixedString = 8
        MatchRegularExpression = 9
        MatchCaseSensitive = 16
        MatchWrap = 32
        MatchRecursive = 64
    MatchFlags = MatchFlag
    class MouseButton(enum.IntFlag):
        NoButton = 0
        LeftButton = 1
        RightButton = 2
        MiddleButton = 4
        MidButton = 4
        BackButton = 8
        XButton1 = 8
        ExtraButton1 = 8
        ForwardButton = 16
        XButton2 = 16
        ExtraButton2 = 16
        TaskButton = 32
        ExtraButton3 = 32
        ExtraButton4 = 64
        ExtraButton5 = 128
        ExtraButton6 = 256
        ExtraButton7 = 512
        ExtraButton8 = 1024
        ExtraButton9 = 2048
        ExtraButton10 = 4096
        ExtraButton11 = 8192
        ExtraButton12 = 16384
        ExtraButton13 = 32768
        ExtraButton14 = 65536
        ExtraButton15 = 131072
        ExtraButton16 = 262144
        ExtraButton17 = 524288
        ExtraButton18 = 1048576
        ExtraButton19 = 2097152
        ExtraButton20 = 4194304
        ExtraButton21 = 8388608
        ExtraButton22 = 16777216
        ExtraButton23 = 33554432
        ExtraButton24 = 67108864
        AllButtons = 134217727
        MaxMouseButton = 67108864
        MouseButtonMask = -1
    MouseButtons = MouseButton
    class MouseEventFlag(enum.IntFlag):
        MouseEventCreatedDoubleClick = 1
        MouseEventFlagMask = 255
    class MouseEventSource(enum.IntEnum):
        MouseEventNotSynthesized = 0
        MouseEventSynthesizedBySystem = 1
        MouseEventSynthesizedByQt = 2
        MouseEventSynthesizedByApplication = 3
    class NativeGestureType(enum.IntEnum):
        BeginNativeGesture = 0
        EndNativeGesture = 1
        PanNativeGesture = 2
        ZoomNativeGesture = 3
        SmartZoomNativeGesture = 4
        RotateNativeGesture = 5
        SwipeNativeGesture = 6
    class Orientation(enum.IntEnum):
        Horizontal = 1
        Vertical = 2
    class Orientations(enum.IntFlag):
        Horizontal = 1
        Vertical = 2
    class PenCapStyle(enum.IntEnum):
        FlatCap = 0
        SquareCap = 16
        RoundCap = 32
        MPenCapStyle = 48
    class PenJoinStyle(enum.IntEnum):
        MiterJoin = 0
        BevelJoin = 64
        RoundJoin = 128
        SvgMiterJoin = 256
        MPenJoinStyle = 448
    class PenStyle(enum.IntEnum):
        NoPen = 0
        SolidLine = 1
        DashLine = 2
        DotLine = 3
        DashDotLine = 4
        DashDotDotLine = 5
        CustomDashLine = 6
    class ScreenOrientation(enum.IntEnum):
        PrimaryOrientation = 0
        PortraitOrientation = 1
        LandscapeOrientation = 2
        InvertedPortraitOrientation = 4
        InvertedLandscapeOrientation = 8
    class ScreenOrientations(enum.IntFlag):
        PrimaryOrientation = 0
        PortraitOrientation = 1
        LandscapeOrientation = 2
        InvertedPortraitOrientation = 4
        InvertedLandscapeOrientation = 8
    class ScrollBarPolicy(enum.IntEnum):
        ScrollBarAsNeeded = 0
        ScrollBarAlwaysOff = 1
        ScrollBarAlwaysOn = 2
    class ScrollPhase(enum.IntEnum):
        NoScrollPhase = 0
        ScrollBegin = 1
        ScrollUpdate = 2
        ScrollEnd = 3
        ScrollMomentum = 4
    class ShortcutContext(enum.IntEnum):
        WidgetShortcut = 0
        WindowShortcut = 1
        ApplicationShortcut = 2
        WidgetWithChildrenShortcut = 3
    class SizeHint(enum.IntEnum):
        MinimumSize = 0
        PreferredSize = 1
        MaximumSize = 2
        MinimumDescent = 3
        NSizeHints = 4
    class SizeMode(enum.IntEnum):
        AbsoluteSize = 0
        RelativeSize = 1
    class SortOrder(enum.IntEnum):
        AscendingOrder = 0
        DescendingOrder = 1
    class SplitBehaviorFlags(enum.IntFlag):
        KeepEmptyParts = 0
        SkipEmptyParts = 1
    SplitBehavior = SplitBehaviorFlags
    class TabFocusBehavior(enum.IntEnum):
        NoTabFocus = 0
        TabFocusTextControls = 1
        TabFocusListControls = 2
        TabFocusAllControls = 255
    class TextElideMode(enum.IntEnum):
        ElideLeft = 0
        ElideRight = 1
        ElideMiddle = 2
        ElideNone = 3
    class TextFlag(enum.IntEnum):
        TextSingleLine = 256
        TextDontClip = 512
        TextExpandTabs = 1024
        TextShowMnemonic = 2048
        TextWordWrap = 4096
        TextWrapAnywhere = 8192
        TextDontPrint = 16384
        TextIncludeTrailingSpaces = 134217728
        TextHideMnemonic = 32768
        TextJustificationForced = 65536
        TextForceLeftToRight = 131072
        TextForceRightToLeft = 262144
        TextLongestVariant = 524288
        TextBypassShaping = 1048576
    class TextFormat(enum.IntEnum):
        PlainText = 0
        RichText = 1
        AutoText = 2
        MarkdownText = 3
    class TextInteractionFlag(enum.IntEnum):
        NoTextInteraction = 0
        TextSelectableByMouse = 1
        TextSelectableByKeyboard = 2
        LinksAccessibleByMouse = 4
        LinksAccessibleByKeyboard = 8
        TextEditable = 16
        TextEditorInteraction = 19
        TextBrowserInteraction = 13
    class TextInteractionFlags(enum.IntFlag):
        NoTextInteraction = 0
        TextSelectableByMouse = 1
        TextSelectableByKeyboard = 2
        LinksAccessibleByMouse = 4
        LinksAccessibleByKeyboard = 8
        TextEditable = 16
        TextEditorInteraction = 19
        TextBrowserInteraction = 13
    class TimeSpec(enum.IntEnum):
        LocalTime = 0
        UTC = 1
        OffsetFromUTC = 2
        TimeZone = 3
    class TimerType(enum.IntEnum):
        PreciseTimer = 0
        CoarseTimer = 1
        VeryCoarseTimer = 2
    class ToolBarArea(enum.IntEnum):
        LeftToolBarArea = 1
        RightToolBarArea = 2
        TopToolBarArea = 4
        BottomToolBarArea = 8
        ToolBarArea_Mask = 15
        AllToolBarAreas = 15
        NoToolBarArea = 0
    class ToolBarAreas(enum.IntFlag):
        LeftToolBarArea = 1
        RightToolBarArea = 2
        TopToolBarArea = 4
        BottomToolBarArea = 8
        ToolBarArea_Mask = 15
        AllToolBarAreas = 15
        NoToolBarArea = 0
    class ToolButtonStyle(enum.IntEnum):
        ToolButtonIconOnly = 0
        ToolButtonTextOnly = 1
        ToolButtonTextBesideIcon = 2
        ToolButtonTextUnderIcon = 3
        ToolButtonFollowStyle = 4
    class TouchPointState(enum.IntFlag):
        TouchPointPressed = 1
        TouchPointMoved = 2
        TouchPointStationary = 4
        TouchPointReleased = 8
    TouchPointStates = TouchPointState
    class TransformationMode(enum.IntEnum):
        FastTransformation = 0
        SmoothTransformation = 1
    class WidgetAttribute(enum.IntEnum):
        WA_Disabled = 0
        WA_UnderMouse = 1
        WA_MouseTracking = 2
        WA_ContentsPropagated = 3
        WA_OpaquePaintEvent = 4
        WA_NoBackground = 4
        WA_StaticContents = 5
        WA_LaidOut = 7
        WA_PaintOnScreen = 8
        WA_NoSystemBackground = 9
        WA_UpdatesDisabled = 10
        WA_Mapped = 11
        WA_MacNoClickThrough = 12
        WA_InputMethodEnabled = 14
        WA_WState_Visible = 15
        WA_WState_Hidden = 16
        WA_ForceDisabled = 32
        WA_KeyCompression = 33
        WA_PendingMoveEvent = 34
        WA_PendingResizeEvent = 35
        WA_SetPalette = 36
        WA_SetFont = 37
        WA_SetCursor = 38
        WA_NoChildEventsFromChildren = 39
        WA_WindowModified = 41
        WA_Resized = 42
        WA_Moved = 43
        WA_PendingUpdate = 44
        WA_InvalidSize = 45
        WA_MacBrushedMetal = 46
        WA_MacMetalStyle = 46
        WA_CustomWhatsThis = 47
        WA_LayoutOnEntireRect = 48
        WA_OutsideWSRange = 49
        WA_GrabbedShortcut = 50
        WA_TransparentForMouseEvents = 51
        WA_PaintUnclipped = 52
        WA_SetWindowIcon = 53
        WA_NoMouseReplay = 54
        WA_DeleteOnClose = 55
        WA_RightToLeft = 56
        WA_SetLayoutDirection = 57
        WA_NoChildEventsForParent = 58
        WA_ForceUpdatesDisabled = 59
        WA_WState_Created = 60
        WA_WState_CompressKeys = 61
        WA_WState_InPaintEvent = 62
        WA_WState_Reparented = 63
        WA_WState_ConfigPending = 64
        WA_WState_Polished = 66
        WA_WState_DND = 67
        WA_WState_OwnSizePolicy = 68
        WA_WState_ExplicitShowHide = 69
        WA_ShowModal = 70
        WA_MouseNoMask = 71
        WA_GroupLeader = 72
        WA_NoMousePropagation = 73
        WA_Hover = 74
        WA_InputMethodTransparent = 75
        WA_QuitOnClose = 76
        WA_KeyboardFocusChange = 77
        WA_AcceptDrops = 78
        WA_DropSiteRegistered = 79
        WA_ForceAcceptDrops = 79
        WA_WindowPropagation = 80
        WA_NoX11EventCompression = 81
        WA_TintedBackground = 82
        WA_X11OpenGLOverlay = 83
        WA_AlwaysShowToolTips = 84
        WA_MacOpaqueSizeGrip = 85
        WA_SetStyle = 86
        WA_SetLocale = 87
        WA_MacShowFocusRect = 88
        WA_MacNormalSize = 89
        WA_MacSmallSize = 90
        WA_MacMiniSize = 91
        WA_LayoutUsesWidgetRect = 92
        WA_StyledBackground = 93
        WA_MSWindowsUseDirect3D = 94
        WA_CanHostQMdiSubWindowTitleBar = 95
        WA_MacAlwaysShowToolWindow = 96
        WA_StyleSheet = 97
        WA_ShowWithoutActivating = 98
        WA_X11BypassTransientForHint = 99
        WA_NativeWindow = 100
        WA_DontCreateNativeAncestors = 101
        WA_MacVariableSize = 102
        WA_DontShowOnScreen = 103
        WA_X11NetWmWindowTypeDesktop = 104
        WA_X11NetWmWindowTypeDock = 105
        WA_X11NetWmWindowTypeToolBar = 106
        WA_X11NetWmWindowTypeMenu = 107
        WA_X11NetWmWindowTypeUtility = 108
        WA_X11NetWmWindowTypeSplash = 109
        WA_X11NetWmWindowTypeDialog = 110
        WA_X11NetWmWindowTypeDropDownMenu = 111
        WA_X11NetWmWindowTypePopupMenu = 112
        WA_X11NetWmWindowTypeToolTip = 113
        WA_X11NetWmWindowTypeNotification = 114
        WA_X11NetWmWindowTypeCombo = 115
        WA_X11NetWmWindowTypeDND = 116
        WA_MacFrameworkScaled = 117
        WA_SetWindowModality = 118
        WA_WState_WindowOpacitySet = 119
        WA_TranslucentBackground = 120
        WA_AcceptTouchEvents = 121
        WA_WState_AcceptedTouchBeginEvent = 122
        WA_TouchPadAcceptSingleTouchEvents = 123
        WA_X11DoNotAcceptFocus = 126
        WA_MacNoShadow = 127
        WA_AlwaysStackOnTop = 128
        WA_TabletTracking = 129
        WA_ContentsMarginsRespectsSafeArea = 130
        WA_StyleSheetTarget = 131
        WA_AttributeCount = 132
    class WindowFlags(enum.IntFlag):
        Widget = 0
        Window = 1
        Dialog = 3
        Sheet = 5
        Drawer = 7
        Popup = 9
        Tool = 11
        ToolTip = 13
        SplashScreen = 15
        Desktop = 17
        SubWindow = 18
        ForeignWindow = 33
        CoverWindow = 65
        WindowType_Mask = 255
        MSWindowsFixedSizeDialogHint = 256
        MSWindowsOwnDC = 512
        BypassWindowManagerHint = 1024
        X11BypassWindowManagerHint = 1024
        FramelessWindowHint = 2048
        WindowTitleHint = 4096
        WindowSystemMenuHint = 8192
        WindowMinimizeButtonHint = 16384
        WindowMaximizeButtonHint = 32768
        WindowMinMaxButtonsHint = 49152
        WindowContextHelpButtonHint = 65536
        WindowShadeButtonHint = 131072
        WindowStaysOnTopHint = 262144
        WindowTransparentForInput = 524288
        WindowOverridesSystemGestures = 1048576
        WindowDoesNotAcceptFocus = 2097152
        MaximizeUsingFullscreenGeometryHint = 4194304
        CustomizeWindowHint = 33554432
        WindowStaysOnBottomHint = 67108864
        WindowCloseButtonHint = 134217728
        MacWindowToolBarButtonHint = 268435456
        BypassGraphicsProxyWidget = 536870912
        NoDropShadowWindowHint = 1073741824
        WindowFullscreenButtonHint = -2147483648
    class WindowModality(enum.IntEnum):
        NonModal = 0
        WindowModal = 1
        ApplicationModal = 2
    class WindowState(enum.IntEnum):
        WindowNoState = 0
        WindowMinimized = 1
        WindowMaximized = 2
        WindowFullScreen = 4
        WindowActive = 8
    class WindowStates(enum.IntFlag):
        WindowNoState = 0
        WindowMinimized = 1
        WindowMaximized = 2
        WindowFullScreen = 4
        WindowActive = 8
    class WindowType(enum.IntEnum):
        Widget = 0
        Window = 1
        Dialog = 3
        Sheet = 5
        Drawer = 7
        Popup = 9
        Tool = 11
        ToolTip = 13
        SplashScreen = 15
        Desktop = 17
        SubWindow = 18
        ForeignWindow = 33
        CoverWindow = 65
        WindowType_Mask = 255
        MSWindowsFixedSizeDialogHint = 256
        MSWindowsOwnDC = 512
        BypassWindowManagerHint = 1024
        X11BypassWindowManagerHint = 1024
        FramelessWindowHint = 2048
        WindowTitleHint = 4096
        WindowSystemMenuHint = 8192
        WindowMinimizeButtonHint = 16384
        WindowMaximizeButtonHint = 32768
        WindowMinMaxButtonsHint = 49152
        WindowContextHelpButtonHint = 65536
        WindowShadeButtonHint = 131072
        WindowStaysOnTopHint = 262144
        WindowTransparentForInput = 524288
        WindowOverridesSystemGestures = 1048576
        WindowDoesNotAcceptFocus = 2097152
        MaximizeUsingFullscreenGeometryHint = 4194304
        CustomizeWindowHint = 33554432
        WindowStaysOnBottomHint = 67108864
        WindowCloseButtonHint = 134217728
        MacWindowToolBarButtonHint = 268435456
        BypassGraphicsProxyWidget = 536870912
        NoDropShadowWindowHint = 1073741824
        WindowFullscreenButtonHint = -2147483648
    AA_AttributeCount = ApplicationAttribute.AA_AttributeCount
    AA_CompressHighFrequencyEvents = ApplicationAttribute.AA_CompressHighFrequencyEvents
    AA_CompressTabletEvents = ApplicationAttribute.AA_CompressTabletEvents
    AA_DisableHighDpiScaling = ApplicationAttribute.AA_DisableHighDpiScaling
    AA_DisableNativeVirtualKeyboard = ApplicationAttribute.AA_DisableNativeVirtualKeyboard
    AA_DisableSessionManager = ApplicationAttribute.AA_DisableSessionManager
    AA_DisableShaderDiskCache = ApplicationAttribute.AA_DisableShaderDiskCache
    AA_DisableWindowContextHelpButton = ApplicationAttribute.AA_DisableWindowContextHelpButton
    AA_DontCheckOpenGLContextThreadAffinity = ApplicationAttribute.AA_DontCheckOpenGLContextThreadAffinity
    AA_DontCreateNativeWidgetSiblings = ApplicationAttribute.AA_DontCreateNativeWidgetSiblings
    AA_DontShowIconsInMenus = ApplicationAttribute.AA_DontShowIconsInMenus
    AA_DontShowShortcutsInContextMenus = ApplicationAttribute.AA_DontShowShortcutsInContextMenus
    AA_DontUseNativeDialogs = ApplicationAttribute.AA_DontUseNativeDialogs
    AA_DontUseNativeMenuBar = ApplicationAttribute.AA_DontUseNativeMenuBar
    AA_EnableHighDpiScaling = ApplicationAttribute.AA_EnableHighDpiScaling
    AA_ForceRasterWidgets = ApplicationAttribute.AA_ForceRasterWidgets
    AA_ImmediateWidgetCreation = ApplicationAttribute.AA_ImmediateWidgetCreation
    AA_MSWindowsUseDirect3DByDefault = ApplicationAttribute.AA_MSWindowsUseDirect3DByDefault
    AA_MacDontSwapCtrlAndMeta = ApplicationAttribute.AA_MacDontSwapCtrlAndMeta
    AA_MacPluginApplication = ApplicationAttribute.AA_MacPluginApplication
    AA_NativeWindows = ApplicationAttribute.AA_NativeWindows
    AA_PluginApplication = ApplicationAttribute.AA_PluginApplication
    AA_SetPalette = ApplicationAttribute.AA_SetPalette
    AA_ShareOpenGLContexts = ApplicationAttribute.AA_ShareOpenGLContexts
    AA_SynthesizeMouseForUnhandledTabletEvents = ApplicationAttribute.AA_SynthesizeMouseForUnhandledTabletEvents
    AA_SynthesizeMouseForUnhandledTouchEvents = ApplicationAttribute.AA_SynthesizeMouseForUnhandledTouchEvents
    AA_SynthesizeTouchForUnhandledMouseEvents = ApplicationAttribute.AA_SynthesizeTouchForUnhandledMouseEvents
    AA_Use96Dpi = ApplicationAttribute.AA_Use96Dpi
    AA_UseDesktopOpenGL = ApplicationAttribute.AA_UseDesktopOpenGL
    AA_UseHighDpiPixmaps = ApplicationAttribute.AA_UseHighDpiPixmaps
    AA_UseOpenGLES = ApplicationAttribute.AA_UseOpenGLES
    AA_UseSoftwareOpenGL = ApplicationAttribute.AA_UseSoftwareOpenGL
    AA_UseStyleSheetPropagationInWidgetStyles = ApplicationAttribute.AA_UseStyleSheetPropagationInWidgetStyles
    AA_X11InitThreads = ApplicationAttribute.AA_X11InitThreads
    AbsoluteSize = SizeMode.AbsoluteSize
    AccessibleDescriptionRole = ItemDataRole.AccessibleDescriptionRole
    AccessibleTextRole = ItemDataRole.AccessibleTextRole
    ActionMask = DropAction.ActionMask
    ActionsContextMenu = ContextMenuPolicy.ActionsContextMenu
    ActiveWindowFocusReason = FocusReason.ActiveWindowFocusReason
    AddToSelection = ItemSelectionOperation.AddToSelection
    AlignAbsolute = AlignmentFlag.AlignAbsolute
    AlignBaseline = AlignmentFlag.AlignBaseline
    AlignBottom = AlignmentFlag.AlignBottom
    AlignCenter = AlignmentFlag.AlignCenter
    AlignHCenter = AlignmentFlag.AlignHCenter
    AlignHorizontal_Mask = AlignmentFlag.AlignHorizontal_Mask
    AlignJustify = AlignmentFlag.AlignJustify
    AlignLeading = AlignmentFlag.AlignLeading
    AlignLeft = AlignmentFlag.AlignLeft
    AlignRight = AlignmentFlag.AlignRight
    AlignTop = AlignmentFlag.AlignTop
    AlignTrailing = AlignmentFlag.AlignTrailing
    AlignVCenter = AlignmentFlag.AlignVCenter
    AlignVertical_Mask = AlignmentFlag.AlignVertical_Mask
    AllButtons = MouseButton.AllButtons
    AllDockWidgetAreas = DockWidgetArea.AllDockWidgetAreas
    AllToolBarAreas = ToolBarArea.AllToolBarAreas
    AlphaDither_Mask = ImageConversionFlag.AlphaDither_Mask
    AltModifier = KeyboardModifier.AltModifier
    ApplicationActive = ApplicationState.ApplicationActive
    ApplicationHidden = ApplicationState.ApplicationHidden
    ApplicationInactive = ApplicationState.ApplicationInactive
    ApplicationModal = WindowModality.ApplicationModal
    ApplicationShortcut = ShortcutContext.ApplicationShortcut
    ApplicationSuspended = ApplicationState.ApplicationSuspended
    ArrowCursor = CursorShape.ArrowCursor
    AscendingOrder = SortOrder.AscendingOrder
    AutoColor = ImageConversionFlag.AutoColor
    AutoConnection = ConnectionType.AutoConnection
    AutoDither = ImageConversionFlag.AutoDither
    AutoText = TextFormat.AutoText
    AvoidDither = ImageConversionFlag.AvoidDither
    BDiagPattern = BrushStyle.BDiagPattern
    BackButton = MouseButton.BackButton
    BackgroundColorRole = ItemDataRole.BackgroundColorRole
    BackgroundRole = ItemDataRole.BackgroundRole
    BacktabFocusReason = FocusReason.BacktabFocusReason
    BeginNativeGesture = NativeGestureType.BeginNativeGesture
    BevelJoin = PenJoinStyle.BevelJoin
    BitmapCursor = CursorShape.BitmapCursor
    BlankCursor = CursorShape.BlankCursor
    BlockingQueuedConnection = ConnectionType.BlockingQueuedConnection
    BottomDockWidgetArea = DockWidgetArea.BottomDockWidgetArea
    BottomEdge = Edge.BottomEdge
    BottomLeftCorner = Corner.BottomLeftCorner
    BottomRightCorner = Corner.BottomRightCorner
    BottomToolBarArea = ToolBarArea.BottomToolBarArea
    BusyCursor = CursorShape.BusyCursor
    BypassGraphicsProxyWidget = WindowType.BypassGraphicsProxyWidget
    BypassWindowManagerHint = WindowType.BypassWindowManagerHint
    CaseInsensitive = CaseSensitivity.CaseInsensitive
    CaseSensitive = CaseSensitivity.CaseSensitive
    Ceil = HighDpiScaleFactorRoundingPolicy.Ceil
    CheckStateRole = ItemDataRole.CheckStateRole
    Checked = CheckState.Checked
    ChecksumIso3309 = ChecksumType.ChecksumIso3309
    ChecksumItuV41 = ChecksumType.ChecksumItuV41
    ClickFocus = FocusPolicy.ClickFocus
    ClosedHandCursor = CursorShape.ClosedHandCursor
    CoarseTimer = TimerType.CoarseTimer
    ColorMode_Mask = ImageConversionFlag.ColorMode_Mask
    ColorOnly = ImageConversionFlag.ColorOnly
    ConicalGradientPattern = BrushStyle.ConicalGradientPattern
    ContainsItemBoundingRect = ItemSelectionMode.ContainsItemBoundingRect
    ContainsItemShape = ItemSelectionMode.ContainsItemShape
    ControlModifier = KeyboardModifier.ControlModifier
    CopyAction = DropAction.CopyAction
    CoverWindow = WindowType.CoverWindow
    CrossCursor = CursorShape.CrossCursor
    CrossPattern = BrushStyle.CrossPattern
    CustomContextMenu = ContextMenuPolicy.CustomContextMenu
    CustomCursor = CursorShape.CustomCursor
    CustomDashLine = PenStyle.CustomDashLine
    CustomGesture = GestureType.CustomGesture
    CustomizeWindowHint = WindowType.CustomizeWindowHint
    DashDotDotLine = PenStyle.DashDotDotLine
    DashDotLine = PenStyle.DashDotLine
    DashLine = PenStyle.DashLine
    DecorationPropertyRole = ItemDataRole.DecorationPropertyRole
    DecorationRole = ItemDataRole.DecorationRole
    DefaultContextMenu = ContextMenuPolicy.DefaultContextMenu
    DefaultLocaleLongDate = DateFormat.DefaultLocaleLongDate
    DefaultLocaleShortDate = DateFormat.DefaultLocaleShortDate
    Dense1Pattern = BrushStyle.Dense1Pattern
    Dense2Pattern = BrushStyle.Dense2Pattern
    Dense3Pattern = BrushStyle.Dense3Pattern
    Dense4Pattern = BrushStyle.Dense4Pattern
    Dense5Pattern = BrushStyle.Dense5Pattern
    Dense6Pattern = BrushStyle.Dense6Pattern
    Dense7Pattern = BrushStyle.Dense7Pattern
    DescendingOrder = SortOrder.DescendingOrder
    Desktop = WindowType.Desktop
    DiagCrossPattern = BrushStyle.DiagCrossPattern
    Dialog = WindowType.Dialog
    DiffuseAlphaDither = ImageConversionFlag.DiffuseAlphaDither
    DiffuseDither = ImageConversionFlag.DiffuseDither
    DirectConnection = ConnectionType.DirectConnection
    DisplayPropertyRole = ItemDataRole.DisplayPropertyRole
    DisplayRole = ItemDataRole.DisplayRole
    DitherMode_Mask = ImageConversionFlag.DitherMode_Mask
    Dither_Mask = ImageConversionFlag.Dither_Mask
    DockWidgetArea_Mask = DockWidgetArea.DockWidgetArea_Mask
    DotLine = PenStyle.DotLine
    DownArrow = ArrowType.DownArrow
    DragCopyCursor = CursorShape.DragCopyCursor
    DragLinkCursor = CursorShape.DragLinkCursor
    DragMoveCursor = CursorShape.DragMoveCursor
    Drawer = WindowType.Drawer
    EditRole = ItemDataRole.EditRole
    ElideLeft = TextElideMode.ElideLeft
    ElideMiddle = TextElideMode.ElideMiddle
    ElideNone = TextElideMode.ElideNone
    ElideRight = TextElideMode.ElideRight
    EndNativeGesture = NativeGestureType.EndNativeGesture
    EnterKeyDefault = EnterKeyType.EnterKeyDefault
    EnterKeyDone = EnterKeyType.EnterKeyDone
    EnterKeyGo = EnterKeyType.EnterKeyGo
    EnterKeyNext = EnterKeyType.EnterKeyNext
    EnterKeyPrevious = EnterKeyType.EnterKeyPrevious
    EnterKeyReturn = EnterKeyType.EnterKeyReturn
    EnterKeySearch = EnterKeyType.EnterKeySearch
    EnterKeySend = EnterKeyType.EnterKeySend
    ExtraButton1 = MouseButton.ExtraButton1
    ExtraButton10 = MouseButton.ExtraButton10
    ExtraButton11 = MouseButton.ExtraButton11
    ExtraButton12 = MouseButton.ExtraButton12
    ExtraButton13 = MouseButton.ExtraButton13
    ExtraButton14 = MouseButton.ExtraButton14
    ExtraButton15 = MouseButton.ExtraButton15
    ExtraButton16 = MouseButton.ExtraButton16
    ExtraButton17 = MouseButton.ExtraButton17
    ExtraButton18 = MouseButton.ExtraButton18
    ExtraButton19 = MouseButton.ExtraButton19
    ExtraButton2 = MouseButton.ExtraButton2
    ExtraButton20 = MouseButton.ExtraButton20
    ExtraButton21 = MouseButton.ExtraButton21
    ExtraButton22 = MouseButton.ExtraButton22
    ExtraButton23 = MouseButton.ExtraButton23
    ExtraButton24 = MouseButton.ExtraButton24
    ExtraButton3 = MouseButton.ExtraButton3
    ExtraButton4 = MouseButton.ExtraButton4
    ExtraButton5 = MouseButton.ExtraButton5
    ExtraButton6 = MouseButton.ExtraButton6
    ExtraButton7 = MouseButton.ExtraButton7
    ExtraButton8 = MouseButton.ExtraButton8
    ExtraButton9 = MouseButton.ExtraButton9
    FDiagPattern = BrushStyle.FDiagPattern
    FastTransformation = TransformationMode.FastTransformation
    FlatCap = PenCapStyle.FlatCap
    Floor = HighDpiScaleFactorRoundingPolicy.Floor
    FontRole = ItemDataRole.FontRole
    ForbiddenCursor = CursorShape.ForbiddenCursor
    ForegroundRole = ItemDataRole.ForegroundRole
    ForeignWindow = WindowType.ForeignWindow
    ForwardButton = MouseButton.ForwardButton
    FramelessWindowHint = WindowType.FramelessWindowHint
    Friday = DayOfWeek.Friday
    GestureCanceled = GestureState.GestureCanceled
    GestureFinished = GestureState.GestureFinished
    GestureStarted = GestureState.GestureStarted
    GestureUpdated = GestureState.GestureUpdated
    GroupSwitchModifier = KeyboardModifier.GroupSwitchModifier
    HorPattern = BrushStyle.HorPattern
    Horizontal = Orientation.Horizontal
    IBeamCursor = CursorShape.IBeamCursor
    ISODate = DateFormat.ISODate
    ISODateWithMs = DateFormat.ISODateWithMs
    IgnoreAction = DropAction.IgnoreAction
    IgnoreAspectRatio = AspectRatioMode.IgnoreAspectRatio
    ImAbsolutePosition = InputMethodQuery.ImAbsolutePosition
    ImAnchorPosition = InputMethodQuery.ImAnchorPosition
    ImAnchorRectangle = InputMethodQuery.ImAnchorRectangle
    ImCurrentSelection = InputMethodQuery.ImCurrentSelection
    ImCursorPosition = InputMethodQuery.ImCursorPosition
    ImCursorRectangle = InputMethodQuery.ImCursorRectangle
    ImEnabled = InputMethodQuery.ImEnabled
    ImEnterKeyType = InputMethodQuery.ImEnterKeyType
    ImFont = InputMethodQuery.ImFont
    ImHints = InputMethodQuery.ImHints
    ImInputItemClipRectangle = InputMethodQuery.ImInputItemClipRectangle
    ImMaximumTextLength = InputMethodQuery.ImMaximumTextLength
    ImMicroFocus = InputMethodQuery.ImMicroFocus
    ImPlatformData = InputMethodQuery.ImPlatformData
    ImPreferredLanguage = InputMethodQuery.ImPreferredLanguage
    ImQueryAll = InputMethodQuery.ImQueryAll
    ImQueryInput = InputMethodQuery.ImQueryInput
    ImSurroundingText = InputMethodQuery.ImSurroundingText
    ImTextAfterCursor = InputMethodQuery.ImTextAfterCursor
    ImTextBeforeCursor = InputMethodQuery.ImTextBeforeCursor
    ImhDate = InputMethodHint.ImhDate
    ImhDialableCharactersOnly = InputMethodHint.ImhDialableCharactersOnly
    ImhDigitsOnly = InputMethodHint.ImhDigitsOnly
    ImhEmailCharactersOnly = InputMethodHint.ImhEmailCharactersOnly
    ImhExclusiveInputMask = InputMethodHint.ImhExclusiveInputMask
    ImhFormattedNumbersOnly = InputMethodHint.ImhFormattedNumbersOnly
    ImhHiddenText = InputMethodHint.ImhHiddenText
    ImhLatinOnly = InputMethodHint.ImhLatinOnly
    ImhLowercaseOnly = InputMethodHint.ImhLowercaseOnly
    ImhMultiLine = InputMethodHint.ImhMultiLine
    ImhNoAutoUppercase = InputMethodHint.ImhNoAutoUppercase
    ImhNoEditMenu = InputMethodHint.ImhNoEditMenu
    ImhNoPredictiveText = InputMethodHint.ImhNoPredictiveText
    ImhNoTextHandles = InputMethodHint.ImhNoTextHandles
    ImhNone = InputMethodHint.ImhNone
    ImhPreferLatin = InputMethodHint.ImhPreferLatin
    ImhPreferLowercase = InputMethodHint.ImhPreferLowercase
    ImhPreferNumbers = InputMethodHint.ImhPreferNumbers
    ImhPreferUppercase = InputMethodHint.ImhPreferUppercase
    ImhSensitiveData = InputMethodHint.ImhSensitiveData
    ImhTime = InputMethodHint.ImhTime
    ImhUppercaseOnly = InputMethodHint.ImhUppercaseOnly
    ImhUrlCharactersOnly = InputMethodHint.ImhUrlCharactersOnly
    InitialSortOrderRole = ItemDataRole.InitialSortOrderRole
    IntersectClip = ClipOperation.IntersectClip
    IntersectsItemBoundingRect = ItemSelectionMode.IntersectsItemBoundingRect
    IntersectsItemShape = ItemSelectionMode.IntersectsItemShape
    InvertedLandscapeOrientation = ScreenOrientation.InvertedLandscapeOrientation
    InvertedPortraitOrientation = ScreenOrientation.InvertedPortraitOrientation
    ItemIsAutoTristate = ItemFlag.ItemIsAutoTristate
    ItemIsDragEnabled = ItemFlag.ItemIsDragEnabled
    ItemIsDropEnabled = ItemFlag.ItemIsDropEnabled
    ItemIsEditable = ItemFlag.ItemIsEditable
    ItemIsEnabled = ItemFlag.ItemIsEnabled
    ItemIsSelectable = ItemFlag.ItemIsSelectable
    ItemIsTristate = ItemFlag.ItemIsTristate
    ItemIsUserCheckable = ItemFlag.ItemIsUserCheckable
    ItemIsUserTristate = ItemFlag.ItemIsUserTristate
    ItemNeverHasChildren = ItemFlag.ItemNeverHasChildren
    KeepAspectRatio = AspectRatioMode.KeepAspectRatio
    KeepAspectRatioByExpanding = AspectRatioMode.KeepAspectRatioByExpanding
    KeepEmptyParts = SplitBehaviorFlags.KeepEmptyParts
    Key_0 = Key.Key_0
    Key_1 = Key.Key_1
    Key_2 = Key.Key_2
    Key_3 = Key.Key_3
    Key_4 = Key.Key_4
    Key_5 = Key.Key_5
    Key_6 = Key.Key_6
    Key_7 = Key.Key_7
    Key_8 = Key.Key_8
    Key_9 = Key.Key_9
    Key_A = Key.Key_A
    Key_AE = Key.Key_AE
    Key_Aacute = Key.Key_Aacute
    Key_Acircumflex = Key.Key_Acircumflex
    Key_AddFavorite = Key.Key_AddFavorite
    Key_Adiaeresis = Key.Key_Adiaeresis
    Key_Agrave = Key.Key_Agrave
    Key_Alt = Key.Key_Alt
    Key_AltGr = Key.Key_AltGr
    Key_Ampersand = Key.Key_Ampersand
    Key_Any = Key.Key_Any
    Key_Apostrophe = Key.Key_Apostrophe
    Key_ApplicationLeft = Key.Key_ApplicationLeft
    Key_ApplicationRight = Key.Key_ApplicationRight
    Key_Aring = Key.Key_Aring
    Key_AsciiCircum = Key.Key_AsciiCircum
    Key_AsciiTilde = Key.Key_AsciiTilde
    Key_Asterisk = Key.Key_Asterisk
    Key_At = Key.Key_At
    Key_Atilde = Key.Key_Atilde
    Key_AudioCycleTrack = Key.Key_AudioCycleTrack
    Key_AudioForward = Key.Key_AudioForward
    Key_AudioRandomPlay = Key.Key_AudioRandomPlay
    Key_AudioRepeat = Key.Key_AudioRepeat
    Key_AudioRewind = Key.Key_AudioRewind
    Key_Away = Key.Key_Away
    Key_B = Key.Key_B
    Key_Back = Key.Key_Back
    Key_BackForward = Key.Key_BackForward
    Key_Backslash = Key.Key_Backslash
    Key_Backspace = Key.Key_Backspace
    Key_Backtab = Key.Key_Backtab
    Key_Bar = Key.Key_Bar
    Key_BassBoost = Key.Key_BassBoost
    Key_BassDown = Key.Key_BassDown
    Key_BassUp = Key.Key_BassUp
    Key_Battery = Key.Key_Battery
    Key_Blue = Key.Key_Blue
    Key_Bluetooth = Key.Key_Bluetooth
    Key_Book = Key.Key_Book
    Key_BraceLeft = Key.Key_BraceLeft
    Key_BraceRight = Key.Key_BraceRight
    Key_BracketLeft = Key.Key_BracketLeft
    Key_BracketRight = Key.Key_BracketRight
    Key_BrightnessAdjust = Key.Key_BrightnessAdjust
    Key_C = Key.Key_C
    Key_CD = Key.Key_CD
    Key_Calculator = Key.Key_Calculator
    Key_Calendar = Key.Key_Calendar
    Key_Call = Key.Key_Call
    Key_Camera = Key.Key_Camera
    Key_CameraFocus = Key.Key_CameraFocus
    Key_Cancel = Key.Key_Cancel
    Key_CapsLock = Key.Key_CapsLock
    Key_Ccedilla = Key.Key_Ccedilla
    Key_ChannelDown = Key.Key_ChannelDown
    Key_ChannelUp = Key.Key_ChannelUp
    Key_Clear = Key.Key_Clear
    Key_ClearGrab = Key.Key_ClearGrab
    Key_Close = Key.Key_Close
    Key_Codeinput = Key.Key_Codeinput
    Key_Colon = Key.Key_Colon
    Key_Comma = Key.Key_Comma
    Key_Community = Key.Key_Community
    Key_Context1 = Key.Key_Context1
    Key_Context2 = Key.Key_Context2
    Key_Context3 = Key.Key_Context3
    Key_Context4 = Key.Key_Context4
    Key_ContrastAdjust = Key.Key_ContrastAdjust
    Key_Control = Key.Key_Control
    Key_Copy = Key.Key_Copy
    Key_Cut = Key.Key_Cut
    Key_D = Key.Key_D
    Key_DOS = Key.Key_DOS
    Key_Dead_A = Key.Key_Dead_A
    Key_Dead_Abovecomma = Key.Key_Dead_Abovecomma
    Key_Dead_Abovedot = Key.Key_Dead_Abovedot
    Key_Dead_Abovereversedcomma = Key.Key_Dead_Abovereversedcomma
    Key_Dead_Abovering = Key.Key_Dead_Abovering
    Key_Dead_Aboveverticalline = Key.Key_Dead_Aboveverticalline
    Key_Dead_Acute = Key.Key_Dead_Acute
    Key_Dead_Belowbreve = Key.Key_Dead_Belowbreve
    Key_Dead_Belowcircumflex = Key.Key_Dead_Belowcircumflex
    Key_Dead_Belowcomma = Key.Key_Dead_Belowcomma
    Key_Dead_Belowdiaeresis = Key.Key_Dead_Belowdiaeresis
    Key_Dead_Belowdot = Key.Key_Dead_Belowdot
    Key_Dead_Belowmacron = Key.Key_Dead_Belowmacron
    Key_Dead_Belowring = Key.Key_Dead_Belowring
    Key_Dead_Belowtilde = Key.Key_Dead_Belowtilde
    Key_Dead_Belowverticalline = Key.Key_Dead_Belowverticalline
    Key_Dead_Breve = Key.Key_Dead_Breve
    Key_Dead_Capital_Schwa = Key.Key_Dead_Capital_Schwa
    Key_Dead_Caron = Key.Key_Dead_Caron
    Key_Dead_Cedilla = Key.Key_Dead_Cedilla
    Key_Dead_Circumflex = Key.Key_Dead_Circumflex
    Key_Dead_Currency = Key.Key_Dead_Currency
    Key_Dead_Diaeresis = Key.Key_Dead_Diaeresis
    Key_Dead_Doubleacute = Key.Key_Dead_Doubleacute
    Key_Dead_Doublegrave = Key.Key_Dead_Doublegrave
    Key_Dead_E = Key.Key_Dead_E
    Key_Dead_Grave = Key.Key_Dead_Grave
    Key_Dead_Greek = Key.Key_Dead_Greek
    Key_Dead_Hook = Key.Key_Dead_Hook
    Key_Dead_Horn = Key.Key_Dead_Horn
    Key_Dead_I = Key.Key_Dead_I
    Key_Dead_Invertedbreve = Key.Key_Dead_Invertedbreve
    Key_Dead_Iota = Key.Key_Dead_Iota
    Key_Dead_Longsolidusoverlay = Key.Key_Dead_Longsolidusoverlay
    Key_Dead_Lowline = Key.Key_Dead_Lowline
    Key_Dead_Macron = Key.Key_Dead_Macron
    Key_Dead_O = Key.Key_Dead_O
    Key_Dead_Ogonek = Key.Key_Dead_Ogonek
    Key_Dead_Semivoiced_Sound = Key.Key_Dead_Semivoiced_Sound
    Key_Dead_Small_Schwa = Key.Key_Dead_Small_Schwa
    Key_Dead_Stroke = Key.Key_Dead_Stroke
    Key_Dead_Tilde = Key.Key_Dead_Tilde
    Key_Dead_U = Key.Key_Dead_U
    Key_Dead_Voiced_Sound = Key.Key_Dead_Voiced_Sound
    Key_Dead_a = Key.Key_Dead_a
    Key_Dead_e = Key.Key_Dead_e
    Key_Dead_i = Key.Key_Dead_i
    Key_Dead_o = Key.Key_Dead_o
    Key_Dead_u = Key.Key_Dead_u
    Key_Delete = Key.Key_Delete
    Key_Direction_L = Key.Key_Direction_L
    Key_Direction_R = Key.Key_Direction_R
    Key_Display = Key.Key_Display
    Key_Documents = Key.Key_Documents
    Key_Dollar = Key.Key_Dollar
    Key_Down = Key.Key_Down
    Key_E = Key.Key_E
    Key_ETH = Key.Key_ETH
    Key_Eacute = Key.Key_Eacute
    Key_Ecircumflex = Key.Key_Ecircumflex
    Key_Ediaeresis = Key.Key_Ediaeresis
    Key_Egrave = Key.Key_Egrave
    Key_Eisu_Shift = Key.Key_Eisu_Shift
    Key_Eisu_toggle = Key.Key_Eisu_toggle
    Key_Eject = Key.Key_Eject
    Key_End = Key.Key_End
    Key_Enter = Key.Key_Enter
    Key_Equal = Key.Key_Equal
    Key_Escape = Key.Key_Escape
    Key_Excel = Key.Key_Excel
    Key_Exclam = Key.Key_Exclam
    Key_Execute = Key.Key_Execute
    Key_Exit = Key.Key_Exit
    Key_Explorer = Key.Key_Explorer
    Key_F = Key.Key_F
    Key_F1 = Key.Key_F1
    Key_F10 = Key.Key_F10
    Key_F11 = Key.Key_F11
    Key_F12 = Key.Key_F12
    Key_F13 = Key.Key_F13
    Key_F14 = Key.Key_F14
    Key_F15 = Key.Key_F15
    Key_F16 = Key.Key_F16
    Key_F17 = Key.Key_F17
    Key_F18 = Key.Key_F18
    Key_F19 = Key.Key_F19
    Key_F2 = Key.Key_F2
    Key_F20 = Key.Key_F20
    Key_F21 = Key.Key_F21
    Key_F22 = Key.Key_F22
    Key_F23 = Key.Key_F23
    Key_F24 = Key.Key_F24
    Key_F25 = Key.Key_F25
    Key_F26 = Key.Key_F26
    Key_F27 = Key.Key_F27
    Key_F28 = Key.Key_F28
    Key_F29 = Key.Key_F29
    Key_F3 = Key.Key_F3
    Key_F30 = Key.Key_F30
    Key_F31 = Key.Key_F31
    Key_F32 = Key.Key_F32
    Key_F33 = Key.Key_F33
    Key_F34 = Key.Key_F34
    Key_F35 = Key.Key_F35
    Key_F4 = Key.Key_F4
    Key_F5 = Key.Key_F5
    Key_F6 = Key.Key_F6
    Key_F7 = Key.Key_F7
    Key_F8 = Key.Key_F8
    Key_F9 = Key.Key_F9
    Key_Favorites = Key.Key_Favorites
    Key_Finance = Key.Key_Finance
    Key_Find = Key.Key_Find
    Key_Flip = Key.Key_Flip
    Key_Forward = Key.Key_Forward
    Key_G = Key.Key_G
    Key_Game = Key.Key_Game
    Key_Go = Key.Key_Go
    Key_Greater = Key.Key_Greater
    Key_Green = Key.Key_Green
    Key_Guide = Key.Key_Guide
    Key_H = Key.Key_H
    Key_Hangul = Key.Key_Hangul
    Key_Hangul_Banja = Key.Key_Hangul_Banja
    Key_Hangul_End = Key.Key_Hangul_End
    Key_Hangul_Hanja = Key.Key_Hangul_Hanja
    Key_Hangul_Jamo = Key.Key_Hangul_Jamo
    Key_Hangul_Jeonja = Key.Key_Hangul_Jeonja
    Key_Hangul_PostHanja = Key.Key_Hangul_PostHanja
    Key_Hangul_PreHanja = Key.Key_Hangul_PreHanja
    Key_Hangul_Romaja = Key.Key_Hangul_Romaja
    Key_Hangul_Special = Key.Key_Hangul_Special
    Key_Hangul_Start = Key.Key_Hangul_Start
    Key_Hangup = Key.Key_Hangup
    Key_Hankaku = Key.Key_Hankaku
    Key_Help = Key.Key_Help
    Key_Henkan = Key.Key_Henkan
    Key_Hibernate = Key.Key_Hibernate
    Key_Hiragana = Key.Key_Hiragana
    Key_Hiragana_Katakana = Key.Key_Hiragana_Katakana
    Key_History = Key.Key_History
    Key_Home = Key.Key_Home
    Key_HomePage = Key.Key_HomePage
    Key_HotLinks = Key.Key_HotLinks
    Key_Hyper_L = Key.Key_Hyper_L
    Key_Hyper_R = Key.Key_Hyper_R
    Key_I = Key.Key_I
    Key_Iacute = Key.Key_Iacute
    Key_Icircumflex = Key.Key_Icircumflex
    Key_Idiaeresis = Key.Key_Idiaeresis
    Key_Igrave = Key.Key_Igrave
    Key_Info = Key.Key_Info
    Key_Insert = Key.Key_Insert
    Key_J = Key.Key_J
    Key_K = Key.Key_K
    Key_Kana_Lock = Key.Key_Kana_Lock
    Key_Kana_Shift = Key.Key_Kana_Shift
    Key_Kanji = Key.Key_Kanji
    Key_Katakana = Key.Key_Katakana
    Key_KeyboardBrightnessDown = Key.Key_KeyboardBrightnessDown
    Key_KeyboardBrightnessUp = Key.Key_KeyboardBrightnessUp
    Key_KeyboardLightOnOff = Key.Key_KeyboardLightOnOff
    Key_L = Key.Key_L
    Key_LastNumberRedial = Key.Key_LastNumberRedial
    Key_Launch0 = Key.Key_Launch0
    Key_Launch1 = Key.Key_Launch1
    Key_Launch2 = Key.Key_Launch2
    Key_Launch3 = Key.Key_Launch3
    Key_Launch4 = Key.Key_Launch4
    Key_Launch5 = Key.Key_Launch5
    Key_Launch6 = Key.Key_Launch6
    Key_Launch7 = Key.Key_Launch7
    Key_Launch8 = Key.Key_Launch8
    Key_Launch9 = Key.Key_Launch9
    Key_LaunchA = Key.Key_LaunchA
    Key_LaunchB = Key.Key_LaunchB
    Key_LaunchC = Key.Key_LaunchC
    Key_LaunchD = Key.Key_LaunchD
    Key_LaunchE = Key.Key_LaunchE
    Key_LaunchF = Key.Key_LaunchF
    Key_LaunchG = Key.Key_LaunchG
    Key_LaunchH = Key.Key_LaunchH
    Key_LaunchMail = Key.Key_LaunchMail
    Key_LaunchMedia = Key.Key_LaunchMedia
    Key_Left = Key.Key_Left
    Key_Less = Key.Key_Less
    Key_LightBulb = Key.Key_LightBulb
    Key_LogOff = Key.Key_LogOff
    Key_M = Key.Key_M
    Key_MailForward = Key.Key_MailForward
    Key_Market = Key.Key_Market
    Key_Massyo = Key.Key_Massyo
    Key_MediaLast = Key.Key_MediaLast
    Key_MediaNext = Key.Key_MediaNext
    Key_MediaPause = Key.Key_MediaPause
    Key_MediaPlay = Key.Key_MediaPlay
    Key_MediaPrevious = Key.Key_MediaPrevious
    Key_MediaRecord = Key.Key_MediaRecord
    Key_MediaStop = Key.Key_MediaStop
    Key_MediaTogglePlayPause = Key.Key_MediaTogglePlayPause
    Key_Meeting = Key.Key_Meeting
    Key_Memo = Key.Key_Memo
    Key_Menu = Key.Key_Menu
    Key_MenuKB = Key.Key_MenuKB
    Key_MenuPB = Key.Key_MenuPB
    Key_Messenger = Key.Key_Messenger
    Key_Meta = Key.Key_Meta
    Key_MicMute = Key.Key_MicMute
    Key_MicVolumeDown = Key.Key_MicVolumeDown
    Key_MicVolumeUp = Key.Key_MicVolumeUp
    Key_Minus = Key.Key_Minus
    Key_Mode_switch = Key.Key_Mode_switch
    Key_MonBrightnessDown = Key.Key_MonBrightnessDown
    Key_MonBrightnessUp = Key.Key_MonBrightnessUp
    Key_Muhenkan = Key.Key_Muhenkan
    Key_Multi_key = Key.Key_Multi_key
    Key_MultipleCandidate = Key.Key_MultipleCandidate
    Key_Music = Key.Key_Music
    Key_MySites = Key.Key_MySites
    Key_N = Key.Key_N
    Key_New = Key.Key_New
    Key_News = Key.Key_News
    Key_No = Key.Key_No
    Key_Ntilde = Key.Key_Ntilde
    Key_NumLock = Key.Key_NumLock
    Key_NumberSign = Key.Key_NumberSign
    Key_O = Key.Key_O
    Key_Oacute = Key.Key_Oacute
    Key_Ocircumflex = Key.Key_Ocircumflex
    Key_Odiaeresis = Key.Key_Odiaeresis
    Key_OfficeHome = Key.Key_OfficeHome
    Key_Ograve = Key.Key_Ograve
    Key_Ooblique = Key.Key_Ooblique
    Key_Open = Key.Key_Open
    Key_OpenUrl = Key.Key_OpenUrl
    Key_Option = Key.Key_Option
    Key_Otilde = Key.Key_Otilde
    Key_P = Key.Key_P
    Key_PageDown = Key.Key_PageDown
    Key_PageUp = Key.Key_PageUp
    Key_ParenLeft = Key.Key_ParenLeft
    Key_ParenRight = Key.Key_ParenRight
    Key_Paste = Key.Key_Paste
    Key_Pause = Key.Key_Pause
    Key_Percent = Key.Key_Percent
    Key_Period = Key.Key_Period
    Key_Phone = Key.Key_Phone
    Key_Pictures = Key.Key_Pictures
    Key_Play = Key.Key_Play
    Key_Plus = Key.Key_Plus
    Key_PowerDown = Key.Key_PowerDown
    Key_PowerOff = Key.Key_PowerOff
    Key_PreviousCandidate = Key.Key_PreviousCandidate
    Key_Print = Key.Key_Print
    Key_Printer = Key.Key_Printer
    Key_Q = Key.Key_Q
    Key_Question = Key.Key_Question
    Key_QuoteDbl = Key.Key_QuoteDbl
    Key_QuoteLeft = Key.Key_QuoteLeft
    Key_R = Key.Key_R
    Key_Red = Key.Key_Red
    Key_Redo = Key.Key_Redo
    Key_Refresh = Key.Key_Refresh
    Key_Reload = Key.Key_Reload
    Key_Reply = Key.Key_Reply
    Key_Return = Key.Key_Return
    Key_Right = Key.Key_Right
    Key_Romaji = Key.Key_Romaji
    Key_RotateWindows = Key.Key_RotateWindows
    Key_RotationKB = Key.Key_RotationKB
    Key_RotationPB = Key.Key_RotationPB
    Key_S = Key.Key_S
    Key_Save = Key.Key_Save
    Key_ScreenSaver = Key.Key_ScreenSaver
    Key_ScrollLock = Key.Key_ScrollLock
    Key_Search = Key.Key_Search
    Key_Select = Key.Key_Select
    Key_Semicolon = Key.Key_Semicolon
    Key_Send = Key.Key_Send
    Key_Settings = Key.Key_Settings
    Key_Shift = Key.Key_Shift
    Key_Shop = Key.Key_Shop
    Key_SingleCandidate = Key.Key_SingleCandidate
    Key_Slash = Key.Key_Slash
    Key_Sleep = Key.Key_Sleep
    Key_Space = Key.Key_Space
    Key_Spell = Key.Key_Spell
    Key_SplitScreen = Key.Key_SplitScreen
    Key_Standby = Key.Key_Standby
    Key_Stop = Key.Key_Stop
    Key_Subtitle = Key.Key_Subtitle
    Key_Super_L = Key.Key_Super_L
    Key_Super_R = Key.Key_Super_R
    Key_Support = Key.Key_Support
    Key_Suspend = Key.Key_Suspend
    Key_SysReq = Key.Key_SysReq
    Key_T = Key.Key_T
    Key_THORN = Key.Key_THORN
    Key_Tab = Key.Key_Tab
    Key_TaskPane = Key.Key_TaskPane
    Key_Terminal = Key.Key_Terminal
    Key_Time = Key.Key_Time
    Key_ToDoList = Key.Key_ToDoList
    Key_ToggleCallHangup = Key.Key_ToggleCallHangup
    Key_Tools = Key.Key_Tools
    Key_TopMenu = Key.Key_TopMenu
    Key_TouchpadOff = Key.Key_TouchpadOff
    Key_TouchpadOn = Key.Key_TouchpadOn
    Key_TouchpadToggle = Key.Key_TouchpadToggle
    Key_Touroku = Key.Key_Touroku
    Key_Travel = Key.Key_Travel
    Key_TrebleDown = Key.Key_TrebleDown
    Key_TrebleUp = Key.Key_TrebleUp
    Key_U = Key.Key_U
    Key_UWB = Key.Key_UWB
    Key_Uacute = Key.Key_Uacute
    Key_Ucircumflex = Key.Key_Ucircumflex
    Key_Udiaeresis = Key.Key_Udiaeresis
    Key_Ugrave = Key.Key_Ugrave
    Key_Underscore = Key.Key_Underscore
    Key_Undo = Key.Key_Undo
    Key_Up = Key.Key_Up
    Key_V = Key.Key_V
    Key_Video = Key.Key_Video
    Key_View = Key.Key_View
    Key_VoiceDial = Key.Key_VoiceDial
    Key_VolumeDown = Key.Key_VolumeDown
    Key_VolumeMute = Key.Key_VolumeMute
    Key_VolumeUp = Key.Key_VolumeUp
    Key_W = Key.Key_W
    Key_WLAN = Key.Key_WLAN
    Key_WWW = Key.Key_WWW
    Key_WakeUp = Key.Key_WakeUp
    Key_WebCam = Key.Key_WebCam
    Key_Word = Key.Key_Word
    Key_X = Key.Key_X
    Key_Xfer = Key.Key_Xfer
    Key_Y = Key.Key_Y
    Key_Yacute = Key.Key_Yacute
    Key_Yellow = Key.Key_Yellow
    Key_Yes = Key.Key_Yes
    Key_Z = Key.Key_Z
    Key_Zenkaku = Key.Key_Zenkaku
    Key_Zenkaku_Hankaku = Key.Key_Zenkaku_Hankaku
    Key_Zoom = Key.Key_Zoom
    Key_ZoomIn = Key.Key_ZoomIn
    Key_ZoomOut = Key.Key_ZoomOut
    Key_acute = Key.Key_acute
    Key_brokenbar = Key.Key_brokenbar
    Key_cedilla = Key.Key_cedilla
    Key_cent = Key.Key_cent
    Key_copyright = Key.Key_copyright
    Key_currency = Key.Key_currency
    Key_degree = Key.Key_degree
    Key_diaeresis = Key.Key_diaeresis
    Key_division = Key.Key_division
    Key_exclamdown = Key.Key_exclamdown
    Key_guillemotleft = Key.Key_guillemotleft
    Key_guillemotright = Key.Key_guillemotright
    Key_hyphen = Key.Key_hyphen
    Key_iTouch = Key.Key_iTouch
    Key_macron = Key.Key_macron
    Key_masculine = Key.Key_masculine
    Key_mu = Key.Key_mu
    Key_multiply = Key.Key_multiply
    Key_nobreakspace = Key.Key_nobreakspace
    Key_notsign = Key.Key_notsign
    Key_onehalf = Key.Key_onehalf
    Key_onequarter = Key.Key_onequarter
    Key_onesuperior = Key.Key_onesuperior
    Key_ordfeminine = Key.Key_ordfeminine
    Key_paragraph = Key.Key_paragraph
    Key_periodcentered = Key.Key_periodcentered
    Key_plusminus = Key.Key_plusminus
    Key_questiondown = Key.Key_questiondown
    Key_registered = Key.Key_registered
    Key_section = Key.Key_section
    Key_ssharp = Key.Key_ssharp
    Key_sterling = Key.Key_sterling
    Key_threequarters = Key.Key_threequarters
    Key_threesuperior = Key.Key_threesuperior
    Key_twosuperior = Key.Key_twosuperior
    Key_unknown = Key.Key_unknown
    Key_ydiaeresis = Key.Key_ydiaeresis
    Key_yen = Key.Key_yen
    KeyboardModifierMask = KeyboardModifier.KeyboardModifierMask
    KeypadModifier = KeyboardModifier.KeypadModifier
    LandscapeOrientation = ScreenOrientation.LandscapeOrientation
    LastCursor = CursorShape.LastCursor
    LastGestureType = GestureType.LastGestureType
    LayoutDirectionAuto = LayoutDirection.LayoutDirectionAuto
    LeftArrow = ArrowType.LeftArrow
    LeftButton = MouseButton.LeftButton
    LeftDockWidgetArea = DockWidgetArea.LeftDockWidgetArea
    LeftEdge = Edge.LeftEdge
    LeftToRight = LayoutDirection.LeftToRight
    LeftToolBarArea = ToolBarArea.LeftToolBarArea
    LinearGradientPattern = BrushStyle.LinearGradientPattern
    LinkAction = DropAction.LinkAction
    LinksAccessibleByKeyboard = TextInteractionFlag.LinksAccessibleByKeyboard
    LinksAccessibleByMouse = TextInteractionFlag.LinksAccessibleByMouse
    LocalDate = DateFormat.LocalDate
    LocalTime = TimeSpec.LocalTime
    LocaleDate = DateFormat.LocaleDate
    LogicalMoveStyle = CursorMoveStyle.LogicalMoveStyle
    MPenCapStyle = PenCapStyle.MPenCapStyle
    MPenJoinStyle = PenJoinStyle.MPenJoinStyle
    MSWindowsFixedSizeDialogHint = WindowType.MSWindowsFixedSizeDialogHint
    MSWindowsOwnDC = WindowType.MSWindowsOwnDC
    MacWindowToolBarButtonHint = WindowType.MacWindowToolBarButtonHint
    MarkdownText = TextFormat.MarkdownText
    MaskInColor = MaskMode.MaskInColor
    MaskOutColor = MaskMode.MaskOutColor
    MatchCaseSensitive = MatchFlag.MatchCaseSensitive
    MatchContains = MatchFlag.MatchContains
    MatchEndsWith = MatchFlag.MatchEndsWith
    MatchExactly = MatchFlag.MatchExactly
    MatchFixedString = MatchFlag.MatchFixedString
    MatchRecursive = MatchFlag.MatchRecursive
    MatchRegExp = MatchFlag.MatchRegExp
    MatchRegularExpression = MatchFlag.MatchRegularExpression
    MatchStartsWith = MatchFlag.MatchStartsWith
    MatchWildcard = MatchFlag.MatchWildcard
    MatchWrap = MatchFlag.MatchWrap
    MaxMouseButton = MouseButton.MaxMouseButton
    MaximizeUsingFullscreenGeometryHint = WindowType.MaximizeUsingFullscreenGeometryHint
    MaximumSize = SizeHint.MaximumSize
    MenuBarFocusReason = FocusReason.MenuBarFocusReason
    MetaModifier = KeyboardModifier.MetaModifier
    MidButton = MouseButton.MidButton
    MiddleButton = MouseButton.MiddleButton
    MinimumDescent = SizeHint.MinimumDescent
    MinimumSize = SizeHint.MinimumSize
    MiterJoin = PenJoinStyle.MiterJoin
    Monday = DayOfWeek.Monday
    MonoOnly = ImageConversionFlag.MonoOnly
    MouseButtonMask = MouseButton.MouseButtonMask
    MouseEventCreatedDoubleClick = MouseEventFlag.MouseEventCreatedDoubleClick
    MouseEventFlagMask = MouseEventFlag.MouseEventFlagMask
    MouseEventNotSynthesized = MouseEventSource.MouseEventNotSynthesized
    MouseEventSynthesizedByApplication = MouseEventSource.MouseEventSynthesizedByApplication
    MouseEventSynthesizedByQt = MouseEventSource.MouseEventSynthesizedByQt
    MouseEventSynthesizedBySystem = MouseEventSource.MouseEventSynthesizedBySystem
    MouseFocusReason = FocusReason.MouseFocusReason
    MoveAction = DropAction.MoveAction
    NSizeHints = SizeHint.NSizeHints
    NoAlpha = ImageConversionFlag.NoAlpha
    NoArrow = ArrowType.NoArrow
    NoBrush = BrushStyle.NoBrush
    NoButton = MouseButton.NoButton
    NoClip = ClipOperation.NoClip
    NoContextMenu = ContextMenuPolicy.NoContextMenu
    NoDockWidgetArea = DockWidgetArea.NoDockWidgetArea
    NoDropShadowWindowHint = WindowType.NoDropShadowWindowHint
    NoFocus = FocusPolicy.NoFocus
    NoFocusReason = FocusReason.NoFocusReason
    NoFormatConversion = ImageConversionFlag.NoFormatConversion
    NoGesture = GestureState.NoGesture
    NoItemFlags = ItemFlag.NoItemFlags
    NoModifier = KeyboardModifier.NoModifier
    NoOpaqueDetection = ImageConversionFlag.NoOpaqueDetection
    NoPen = PenStyle.NoPen
    NoScrollPhase = ScrollPhase.NoScrollPhase
    NoTabFocus = TabFocusBehavior.NoTabFocus
    NoTextInteraction = TextInteractionFlag.NoTextInteraction
    NoToolBarArea = ToolBarArea.NoToolBarArea
    NonModal = WindowModality.NonModal
    OddEvenFill = FillRule.OddEvenFill
    OffsetFromUTC = TimeSpec.OffsetFromUTC
    OpaqueMode = BGMode.OpaqueMode
    OpenHandCursor = CursorShape.OpenHandCursor
    OrderedAlphaDither = ImageConversionFlag.OrderedAlphaDither
    OrderedDither = ImageConversionFlag.OrderedDither
    OtherFocusReason = FocusReason.OtherFocusReason
    PanGesture = GestureType.PanGesture
    PanNativeGesture = NativeGestureType.PanNativeGesture
    PartiallyChecked = CheckState.PartiallyChecked
    PassThrough = HighDpiScaleFactorRoundingPolicy.PassThrough
    PinchGesture = GestureType.PinchGesture
    PlainText = TextFormat.PlainText
    PointingHandCursor = CursorShape.PointingHandCursor
    Popup = WindowType.Popup
    PopupFocusReason = FocusReason.PopupFocusReason
    PortraitOrientation = ScreenOrientation.PortraitOrientation
    PreciseTimer = TimerType.PreciseTimer
    PreferDither = ImageConversionFlag.PreferDither
    PreferredSize = SizeHint.PreferredSize
    PreventContextMenu = ContextMenuPolicy.PreventContextMenu
    PrimaryOrientation = ScreenOrientation.PrimaryOrientation
    QueuedConnection = ConnectionType.QueuedConnection
    RFC2822Date = DateFormat.RFC2822Date
    RadialGradientPattern = BrushStyle.RadialGradientPattern
    RelativeSize = SizeMode.RelativeSize
    ReplaceClip = ClipOperation.ReplaceClip
    ReplaceSelection = ItemSelectionOperation.ReplaceSelection
    RichText = TextFormat.RichText
    RightArrow = ArrowType.RightArrow
    RightButton = MouseButton.RightButton
    RightDockWidgetArea = DockWidgetArea.RightDockWidgetArea
    RightEdge = Edge.RightEdge
    RightToLeft = LayoutDirection.RightToLeft
    RightToolBarArea = ToolBarArea.RightToolBarArea
    RotateNativeGesture = NativeGestureType.RotateNativeGesture
    Round = HighDpiScaleFactorRoundingPolicy.Round
    RoundCap = PenCapStyle.RoundCap
    RoundJoin = PenJoinStyle.RoundJoin
    RoundPreferFloor = HighDpiScaleFactorRoundingPolicy.RoundPreferFloor
    Saturday = DayOfWeek.Saturday
    ScrollBarAlwaysOff = ScrollBarPolicy.ScrollBarAlwaysOff
    ScrollBarAlwaysOn = ScrollBarPolicy.ScrollBarAlwaysOn
    ScrollBarAsNeeded = ScrollBarPolicy.ScrollBarAsNeeded
    ScrollBegin = ScrollPhase.ScrollBegin
    ScrollEnd = ScrollPhase.ScrollEnd
    ScrollMomentum = ScrollPhase.ScrollMomentum
    ScrollUpdate = ScrollPhase.ScrollUpdate
    Sheet = WindowType.Sheet
    ShiftModifier = KeyboardModifier.ShiftModifier
    ShortcutFocusReason = FocusReason.ShortcutFocusReason
    SizeAllCursor = CursorShape.SizeAllCursor
    SizeBDiagCursor = CursorShape.SizeBDiagCursor
    SizeFDiagCursor = CursorShape.SizeFDiagCursor
    SizeHintRole = ItemDataRole.SizeHintRole
    SizeHorCursor = CursorShape.SizeHorCursor
    SizeVerCursor = CursorShape.SizeVerCursor
    SkipEmptyParts = SplitBehaviorFlags.SkipEmptyParts
    SmartZoomNativeGesture = NativeGestureType.SmartZoomNativeGesture
    SmoothTransformation = TransformationMode.SmoothTransformation
    SolidLine = PenStyle.SolidLine
    SolidPattern = BrushStyle.SolidPattern
    SplashScreen = WindowType.SplashScreen
    SplitHCursor = CursorShape.SplitHCursor
    SplitVCursor = CursorShape.SplitVCursor
    SquareCap = PenCapStyle.SquareCap
    StatusTipPropertyRole = ItemDataRole.StatusTipPropertyRole
    StatusTipRole = ItemDataRole.StatusTipRole
    StrongFocus = FocusPolicy.StrongFocus
    SubWindow = WindowType.SubWindow
    Sunday = DayOfWeek.Sunday
    SvgMiterJoin = PenJoinStyle.SvgMiterJoin
    SwipeGesture = GestureType.SwipeGesture
    SwipeNativeGesture = NativeGestureType.SwipeNativeGesture
    SystemLocaleDate = DateFormat.SystemLocaleDate
    SystemLocaleLongDate = DateFormat.SystemLocaleLongDate
    SystemLocaleShortDate = DateFormat.SystemLocaleShortDate
    TabFocus = FocusPolicy.TabFocus
    TabFocusAllControls = TabFocusBehavior.TabFocusAllControls
    TabFocusListControls = TabFocusBehavior.TabFocusListControls
    TabFocusReason = FocusReason.TabFocusReason
    TabFocusTextControls = TabFocusBehavior.TabFocusTextControls
    TapAndHoldGesture = GestureType.TapAndHoldGesture
    TapGesture = GestureType.TapGesture
    TargetMoveAction = DropAction.TargetMoveAction
    TaskButton = MouseButton.TaskButton
    TextAlignmentRole = ItemDataRole.TextAlignmentRole
    TextBrowserInteraction = TextInteractionFlag.TextBrowserInteraction
    TextBypassShaping = TextFlag.TextBypassShaping
    TextColorRole = ItemDataRole.TextColorRole
    TextDate = DateFormat.TextDate
    TextDontClip = TextFlag.TextDontClip
    TextDontPrint = TextFlag.TextDontPrint
    TextEditable = TextInteractionFlag.TextEditable
    TextEditorInteraction = TextInteractionFlag.TextEditorInteraction
    TextExpandTabs = TextFlag.TextExpandTabs
    TextForceLeftToRight = TextFlag.TextForceLeftToRight
    TextForceRightToLeft = TextFlag.TextForceRightToLeft
    TextHideMnemonic = TextFlag.TextHideMnemonic
    TextIncludeTrailingSpaces = TextFlag.TextIncludeTrailingSpaces
    TextJustificationForced = TextFlag.TextJustificationForced
    TextLongestVariant = TextFlag.TextLongestVariant
    TextSelectableByKeyboard = TextInteractionFlag.TextSelectableByKeyboard
    TextSelectableByMouse = TextInteractionFlag.TextSelectableByMouse
    TextShowMnemonic = TextFlag.TextShowMnemonic
    TextSingleLine = TextFlag.TextSingleLine
    TextWordWrap = TextFlag.TextWordWrap
    TextWrapAnywhere = TextFlag.TextWrapAnywhere
    TexturePattern = BrushStyle.TexturePattern
    ThresholdAlphaDither = ImageConversionFlag.ThresholdAlphaDither
    ThresholdDither = ImageConversionFlag.ThresholdDither
    Thursday = DayOfWeek.Thursday
    TimeZone = TimeSpec.TimeZone
    Tool = WindowType.Tool
    ToolBarArea_Mask = ToolBarArea.ToolBarArea_Mask
    ToolButtonFollowStyle = ToolButtonStyle.ToolButtonFollowStyle
    ToolButtonIconOnly = ToolButtonStyle.ToolButtonIconOnly
    ToolButtonTextBesideIcon = ToolButtonStyle.ToolButtonTextBesideIcon
    ToolButtonTextOnly = ToolButtonStyle.ToolButtonTextOnly
    ToolButtonTextUnderIcon = ToolButtonStyle.ToolButtonTextUnderIcon
    ToolTip = WindowType.ToolTip
    ToolTipPropertyRole = ItemDataRole.ToolTipPropertyRole
    ToolTipRole = ItemDataRole.ToolTipRole
    TopDockWidgetArea = DockWidgetArea.TopDockWidgetArea
    TopEdge = Edge.TopEdge
    TopLeftCorner = Corner.TopLeftCorner
    TopRightCorner = Corner.TopRightCorner
    TopToolBarArea = ToolBarArea.TopToolBarArea
    TouchPointMoved = TouchPointState.TouchPointMoved
    TouchPointPressed = TouchPointState.TouchPointPressed
    TouchPointReleased = TouchPointState.TouchPointReleased
    TouchPointStationary = TouchPointState.TouchPointStationary
    TransparentMode = BGMode.TransparentMode
    Tuesday = DayOfWeek.Tuesday
    UTC = TimeSpec.UTC
    Unchecked = CheckState.Unchecked
    UniqueConnection = ConnectionType.UniqueConnection
    Unset = HighDpiScaleFactorRoundingPolicy.Unset
    UpArrow = ArrowType.UpArrow
    UpArrowCursor = CursorShape.UpArrowCursor
    UserRole = ItemDataRole.UserRole
    VerPattern = BrushStyle.VerPattern
    Vertical = Orientation.Vertical
    VeryCoarseTimer = TimerType.VeryCoarseTimer
    VisualMoveStyle = CursorMoveStyle.VisualMoveStyle
    WA_AcceptDrops = WidgetAttribute.WA_AcceptDrops
    WA_AcceptTouchEvents = WidgetAttribute.WA_AcceptTouchEvents
    WA_AlwaysShowToolTips = WidgetAttribute.WA_AlwaysShowToolTips
    WA_AlwaysStackOnTop = WidgetAttribute.WA_AlwaysStackOnTop
    WA_AttributeCount = WidgetAttribute.WA_AttributeCount
    WA_CanHostQMdiSubWindowTitleBar = WidgetAttribute.WA_CanHostQMdiSubWindowTitleBar
    WA_ContentsMarginsRespectsSafeArea = WidgetAttribute.WA_ContentsMarginsRespectsSafeArea
    WA_ContentsPropagated = WidgetAttribute.WA_ContentsPropagated
    WA_CustomWhatsThis = WidgetAttribute.WA_CustomWhatsThis
    WA_DeleteOnClose = WidgetAttribute.WA_DeleteOnClose
    WA_Disabled = WidgetAttribute.WA_Disabled
    WA_DontCreateNativeAncestors = WidgetAttribute.WA_DontCreateNativeAncestors
    WA_DontShowOnScreen = WidgetAttribute.WA_DontShowOnScreen
    WA_DropSiteRegistered = WidgetAttribute.WA_DropSiteRegistered
    WA_ForceAcceptDrops = WidgetAttribute.WA_ForceAcceptDrops
    WA_ForceDisabled = WidgetAttribute.WA_ForceDisabled
    WA_ForceUpdatesDisabled = WidgetAttribute.WA_ForceUpdatesDisabled
    WA_GrabbedShortcut = WidgetAttribute.WA_GrabbedShortcut
    WA_GroupLeader = WidgetAttribute.WA_GroupLeader
    WA_Hover = WidgetAttribute.WA_Hover
    WA_InputMethodEnabled = WidgetAttribute.WA_InputMethodEnabled
    WA_InputMethodTransparent = WidgetAttribute.WA_InputMethodTransparent
    WA_InvalidSize = WidgetAttribute.WA_InvalidSize
    WA_KeyCompression = WidgetAttribute.WA_KeyCompression
    WA_KeyboardFocusChange = WidgetAttribute.WA_KeyboardFocusChange
    WA_LaidOut = WidgetAttribute.WA_LaidOut
    WA_LayoutOnEntireRect = WidgetAttribute.WA_LayoutOnEntireRect
    WA_LayoutUsesWidgetRect = WidgetAttribute.WA_LayoutUsesWidgetRect
    WA_MSWindowsUseDirect3D = WidgetAttribute.WA_MSWindowsUseDirect3D
    WA_MacAlwaysShowToolWindow = WidgetAttribute.WA_MacAlwaysShowToolWindow
    WA_MacBrushedMetal = WidgetAttribute.WA_MacBrushedMetal
    WA_MacFrameworkScaled = WidgetAttribute.WA_MacFrameworkScaled
    WA_MacMetalStyle = WidgetAttribute.WA_MacMetalStyle
    WA_MacMiniSize = WidgetAttribute.WA_MacMiniSize
    WA_MacNoClickThrough = WidgetAttribute.WA_MacNoClickThrough
    WA_MacNoShadow = WidgetAttribute.WA_MacNoShadow
    WA_MacNormalSize = WidgetAttribute.WA_MacNormalSize
    WA_MacOpaqueSizeGrip = WidgetAttribute.WA_MacOpaqueSizeGrip
    WA_MacShowFocusRect = WidgetAttribute.WA_MacShowFocusRect
    WA_MacSmallSize = WidgetAttribute.WA_MacSmallSize
    WA_MacVariableSize = WidgetAttribute.WA_MacVariableSize
    WA_Mapped = WidgetAttribute.WA_Mapped
    WA_MouseNoMask = WidgetAttribute.WA_MouseNoMask
    WA_MouseTracking = WidgetAttribute.WA_MouseTracking
    WA_Moved = WidgetAttribute.WA_Moved
    WA_NativeWindow = WidgetAttribute.WA_NativeWindow
    WA_NoBackground = WidgetAttribute.WA_NoBackground
    WA_NoChildEventsForParent = WidgetAttribute.WA_NoChildEventsForParent
    WA_NoChildEventsFromChildren = WidgetAttribute.WA_NoChildEventsFromChildren
    WA_NoMousePropagation = WidgetAttribute.WA_NoMousePropagation
    WA_NoMouseReplay = WidgetAttribute.WA_NoMouseReplay
    WA_NoSystemBackground = WidgetAttribute.WA_NoSystemBackground
    WA_NoX11EventCompression = WidgetAttribute.WA_NoX11EventCompression
    WA_OpaquePaintEvent = WidgetAttribute.WA_OpaquePaintEvent
    WA_OutsideWSRange = WidgetAttribute.WA_OutsideWSRange
    WA_PaintOnScreen = WidgetAttribute.WA_PaintOnScreen
    WA_PaintUnclipped = WidgetAttribute.WA_PaintUnclipped
    WA_PendingMoveEvent = WidgetAttribute.WA_PendingMoveEvent
    WA_PendingResizeEvent = WidgetAttribute.WA_PendingResizeEvent
    WA_PendingUpdate = WidgetAttribute.WA_PendingUpdate
    WA_QuitOnClose = WidgetAttribute.WA_QuitOnClose
    WA_Resized = WidgetAttribute.WA_Resized
    WA_RightToLeft = WidgetAttribute.WA_RightToLeft
    WA_SetCursor = WidgetAttribute.WA_SetCursor
    WA_SetFont = WidgetAttribute.WA_SetFont
    WA_SetLayoutDirection = WidgetAttribute.WA_SetLayoutDirection
    WA_SetLocale = WidgetAttribute.WA_SetLocale
    WA_SetPalette = WidgetAttribute.WA_SetPalette
    WA_SetStyle = WidgetAttribute.WA_SetStyle
    WA_SetWindowIcon = WidgetAttribute.WA_SetWindowIcon
    WA_SetWindowModality = WidgetAttribute.WA_SetWindowModality
    WA_ShowModal = WidgetAttribute.WA_ShowModal
    WA_ShowWithoutActivating = WidgetAttribute.WA_ShowWithoutActivating
    WA_StaticContents = WidgetAttribute.WA_StaticContents
    WA_StyleSheet = WidgetAttribute.WA_StyleSheet
    WA_StyleSheetTarget = WidgetAttribute.WA_StyleSheetTarget
    WA_StyledBackground = WidgetAttribute.WA_StyledBackground
    WA_TabletTracking = WidgetAttribute.WA_TabletTracking
    WA_TintedBackground = WidgetAttribute.WA_TintedBackground
    WA_TouchPadAcceptSingleTouchEvents = WidgetAttribute.WA_TouchPadAcceptSingleTouchEvents
    WA_TranslucentBackground = WidgetAttribute.WA_TranslucentBackground
    WA_TransparentForMouseEvents = WidgetAttribute.WA_TransparentForMouseEvents
    WA_UnderMouse = WidgetAttribute.WA_UnderMouse
    WA_UpdatesDisabled = WidgetAttribute.WA_UpdatesDisabled
    WA_WState_AcceptedTouchBeginEvent = WidgetAttribute.WA_WState_AcceptedTouchBeginEvent
    WA_WState_CompressKeys = WidgetAttribute.WA_WState_CompressKeys
    WA_WState_ConfigPending = WidgetAttribute.WA_WState_ConfigPending
    WA_WState_Created = WidgetAttribute.WA_WState_Created
    WA_WState_DND = WidgetAttribute.WA_WState_DND
    WA_WState_ExplicitShowHide = WidgetAttribute.WA_WState_ExplicitShowHide
    WA_WState_Hidden = WidgetAttribute.WA_WState_Hidden
    WA_WState_InPaintEvent = WidgetAttribute.WA_WState_InPaintEvent
    WA_WState_OwnSizePolicy = WidgetAttribute.WA_WState_OwnSizePolicy
    WA_WState_Polished = WidgetAttribute.WA_WState_Polished
    WA_WState_Reparented = WidgetAttribute.WA_WState_Reparented
    WA_WState_Visible = WidgetAttribute.WA_WState_Visible
    WA_WState_WindowOpacitySet = WidgetAttribute.WA_WState_WindowOpacitySet
    WA_WindowModified = WidgetAttribute.WA_WindowModified
    WA_WindowPropagation = WidgetAttribute.WA_WindowPropagation
    WA_X11BypassTransientForHint = WidgetAttribute.WA_X11BypassTransientForHint
    WA_X11DoNotAcceptFocus = WidgetAttribute.WA_X11DoNotAcceptFocus
    WA_X11NetWmWindowTypeCombo = WidgetAttribute.WA_X11NetWmWindowTypeCombo
    WA_X11NetWmWindowTypeDND = WidgetAttribute.WA_X11NetWmWindowTypeDND
    WA_X11NetWmWindowTypeDesktop = WidgetAttribute.WA_X11NetWmWindowTypeDesktop
    WA_X11NetWmWindowTypeDialog = WidgetAttribute.WA_X11NetWmWindowTypeDialog
    WA_X11NetWmWindowTypeDock = WidgetAttribute.WA_X11NetWmWindowTypeDock
    WA_X11NetWmWindowTypeDropDownMenu = WidgetAttribute.WA_X11NetWmWindowTypeDropDownMenu
    WA_X11NetWmWindowTypeMenu = WidgetAttribute.WA_X11NetWmWindowTypeMenu
    WA_X11NetWmWindowTypeNotification = WidgetAttribute.WA_X11NetWmWindowTypeNotification
    WA_X11NetWmWindowTypePopupMenu = WidgetAttribute.WA_X11NetWmWindowTypePopupMenu
    WA_X11NetWmWindowTypeSplash = WidgetAttribute.WA_X11NetWmWindowTypeSplash
    WA_X11NetWmWindowTypeToolBar = WidgetAttribute.WA_X11NetWmWindowTypeToolBar
    WA_X11NetWmWindowTypeToolTip = WidgetAttribute.WA_X11NetWmWindowTypeToolTip
    WA_X11NetWmWindowTypeUtility = WidgetAttribute.WA_X11NetWmWindowTypeUtility
    WA_X11OpenGLOverlay = WidgetAttribute.WA_X11OpenGLOverlay
    WaitCursor = CursorShape.WaitCursor
    Wednesday = DayOfWeek.Wednesday
    WhatsThisCursor = CursorShape.WhatsThisCursor
    WhatsThisPropertyRole = ItemDataRole.WhatsThisPropertyRole
    WhatsThisRole = ItemDataRole.WhatsThisRole
    WheelFocus = FocusPolicy.WheelFocus
    Widget = WindowType.Widget
    WidgetShortcut = ShortcutContext.WidgetShortcut
    WidgetWithChildrenShortcut = ShortcutContext.WidgetWithChildrenShortcut
    WindingFill = FillRule.WindingFill
    Window = WindowType.Window
    WindowActive = WindowState.WindowActive
    WindowCloseButtonHint = WindowType.WindowCloseButtonHint
    WindowContextHelpButtonHint = WindowType.WindowContextHelpButtonHint
    WindowDoesNotAcceptFocus = WindowType.WindowDoesNotAcceptFocus
    WindowFullScreen = WindowState.WindowFullScreen
    WindowFullscreenButtonHint = WindowType.WindowFullscreenButtonHint
    WindowMaximizeButtonHint = WindowType.WindowMaximizeButtonHint
    WindowMaximized = WindowState.WindowMaximized
    WindowMinMaxButtonsHint = WindowType.WindowMinMaxButtonsHint
    WindowMinimizeButtonHint = WindowType.WindowMinimizeButtonHint
    WindowMinimized = WindowState.WindowMinimized
    WindowModal = WindowModality.WindowModal
    WindowNoState = WindowState.WindowNoState
    WindowOverridesSystemGestures = WindowType.WindowOverridesSystemGestures
    WindowShadeButtonHint = WindowType.WindowShadeButtonHint
    WindowShortcut = ShortcutContext.WindowShortcut
    WindowStaysOnBottomHint = WindowType.WindowStaysOnBottomHint
    WindowStaysOnTopHint = WindowType.WindowStaysOnTopHint
    WindowSystemMenuHint = WindowType.WindowSystemMenuHint
    WindowTitleHint = WindowType.WindowTitleHint
    WindowTransparentForInput = WindowType.WindowTransparentForInput
    WindowType_Mask = WindowType.WindowType_Mask
    X11BypassWindowManagerHint = WindowType.X11BypassWindowManagerHint
    XAxis = Axis.XAxis
    XButton1 = MouseButton.XButton1
    XButton2 = MouseButton.XButton2
    YAxis = Axis.YAxis
    ZAxis = Axis.ZAxis
    ZoomNativeGesture = NativeGestureType.ZoomNativeGesture
    black = GlobalColor.black
    blue = GlobalColor.blue
    color0 = GlobalColor.color0
    color1 = GlobalColor.color1
    cyan = GlobalColor.cyan
    darkBlue = GlobalColor.darkBlue
    darkCyan = GlobalColor.darkCyan
    darkGray = GlobalColor.darkGray
    darkGreen = GlobalColor.darkGreen
    darkMagenta = GlobalColor.darkMagenta
    darkRed = GlobalColor.darkRed
    darkYellow = GlobalColor.darkYellow
    gray = GlobalColor.gray
    green = GlobalColor.green
    lightGray = GlobalColor.lightGray
    magenta = GlobalColor.magenta
    red = GlobalColor.red
    transparent = GlobalColor.transparent
    white = GlobalColor.white
    yellow = GlobalColor.yellow
    # -- end of Qt's enumerations --

Qt: QtNamespace

class QmlTypeEnums(metaclass=_BindingType):
    # The enumerations of a QML type (IntEnum or IntFlag classes) and each of their members,
    # as attributes: .FillMode, .PreserveAspectFit.
    def __getattr__(self, name: str) -> Any: ...
    def __repr__(self) -> str: ...

def qml_enums(import_: str, type: str) -> QmlTypeEnums: ...

# ImageView's enumerations: ImageView.PreserveAspectFit, ImageView.FillMode.
ImageView: QmlTypeEnums

def load_image(path: _Path, channels: int | None = None) -> _UInt8Array: ...
def save_image(
    path: _Path, array: _ImageLike, format: str | None = None, quality: int = -1
) -> None: ...
def register_resource(source: _Path | ReadableBuffer, root: str = "/") -> None: ...
def unregister_resource(source: _Path | ReadableBuffer, root: str = "/") -> None: ...

# The submodule oxa_.types, whose classes are made by the module and not by Python code:
# written as a class so that oxa_.types.Signal can be named in annotations (a single-file
# stub cannot hold a submodule).
class types:
    class Method:
        # The methods and slots of one name of a Qt object; a call chooses among them by the
        # arguments, which are converted to the chosen one's parameter types.
        def __call__(self, *args: Any, **kwargs: Any) -> Any: ...
        # help() and inspect see the meta-method: its parameters' Python types, its object.
        __signature__: inspect.Signature | None
        __name__: str
        __qualname__: str

    class Signal(metaclass=_BindingType):
        # Calling a signal emits it.
        def __call__(self, *args: Any, **kwargs: Any) -> Any: ...
        __signature__: inspect.Signature | None
        __name__: str
        __qualname__: str
        def emit(self, *args: Any, **kwargs: Any) -> Any: ...
        def connect(self, callable: Callable[..., object]) -> types.SignalConnection: ...
        @overload
        def disconnect(self, callable: Callable[..., object]) -> bool: ...
        @overload
        def disconnect(self) -> int: ...
        # Awaiting a signal gives the arguments of its next emission.
        def __await__(self) -> Generator[Any, None, tuple[Any, ...]]: ...

    class Slot(metaclass=_BindingType):
        # What oxa_.slot leaves on a method (as __oxa_slot__).
        ...

    class SignalConnection(metaclass=_BindingType):
        def disconnect(self) -> None: ...

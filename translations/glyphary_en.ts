<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Commands</name>
    <message>
        <source>照相机(&amp;C)</source>
        <translation>&amp;Camera</translation>
    </message>
    <message>
        <source>捕获当前图标列表, 并保存为一个图像文件 </source>
        <translation>Capture the current icon list and save it as an image file</translation>
    </message>
    <message>
        <source>HTML文件生成器(&amp;H)</source>
        <translation>&amp;HTML Generator</translation>
    </message>
    <message>
        <source>为图标列表生成HTML文件</source>
        <translation>Generate HTML files for the icon list</translation>
    </message>
    <message>
        <source>清除(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>所有当前图标库中的所有图标</source>
        <translation>All icons of the current library</translation>
    </message>
    <message>
        <source>删除重复图标(&amp;E)</source>
        <translation>R&amp;emove Duplicate Icons</translation>
    </message>
    <message>
        <source>从当前图标库中删除重复图标</source>
        <translation>Remove duplicate icons from the current library</translation>
    </message>
    <message>
        <source>图标导出为(&amp;X)...</source>
        <translation>E&amp;xport Icons As...</translation>
    </message>
    <message>
        <source>将当前选中的图标导出为17种文件格式</source>
        <translation>Export the selected icons to one of 17 file formats</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>从当前图标库中删除选中的图标</source>
        <translation>Delete the selected icons from the current library</translation>
    </message>
    <message>
        <source>重命名(&amp;R)...</source>
        <translation>&amp;Rename...</translation>
    </message>
    <message>
        <source>重命名选中的图标</source>
        <translation>Rename the selected icon</translation>
    </message>
    <message>
        <source>选择所有(&amp;S)</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>选择所有的图标</source>
        <translation>Select all icons</translation>
    </message>
    <message>
        <source>反向选择(&amp;I)</source>
        <translation>&amp;Invert Selection</translation>
    </message>
    <message>
        <source>反向选择图标</source>
        <translation>Invert the icon selection</translation>
    </message>
    <message>
        <source>新建图标库(&amp;N)</source>
        <translation>&amp;New Library</translation>
    </message>
    <message>
        <source>创建新的图标库</source>
        <translation>Create a new icon library</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>打开文件或者图标库</source>
        <translation>Open a file or an icon library</translation>
    </message>
    <message>
        <source>关闭图标库(&amp;C)</source>
        <translation>&amp;Close Library</translation>
    </message>
    <message>
        <source>关闭当前图标库</source>
        <translation>Close the current library</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存当前图标库</source>
        <translation>Save the current library</translation>
    </message>
    <message>
        <source>将图标库另存为(&amp;A)...</source>
        <translation>Save Library &amp;As...</translation>
    </message>
    <message>
        <source>将当前图标库另存为新的图标库</source>
        <translation>Save the current library as a new library</translation>
    </message>
    <message>
        <source>图标库属性(&amp;P)...</source>
        <translation>Library &amp;Properties...</translation>
    </message>
    <message>
        <source>图标库属性</source>
        <translation>Library properties</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>关闭当前图标库并退出系统</source>
        <translation>Close the current library and quit</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>显示帮助信息</source>
        <translation>Show the help</translation>
    </message>
    <message>
        <source>检查新的版本(&amp;N)...</source>
        <translation>Check for a &amp;New Version...</translation>
    </message>
    <message>
        <source>检查晶墨的新版本</source>
        <translation>Check for a new version of Glyphary</translation>
    </message>
    <message>
        <source>发送E-mail给作者(&amp;E)...</source>
        <translation>Send &amp;E-mail to the Author...</translation>
    </message>
    <message>
        <source>发送EMAIL给作者</source>
        <translation>Send an e-mail to the author</translation>
    </message>
    <message>
        <source>晶墨主页(&amp;H)</source>
        <translation>Glyphary &amp;Home Page</translation>
    </message>
    <message>
        <source>访问晶墨主页</source>
        <translation>Visit the Glyphary home page</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>内建图标编辑器(&amp;E)...</source>
        <translation>Built-in Icon &amp;Editor...</translation>
    </message>
    <message>
        <source>允许您生成透明图标,  加入/删除图像格式等</source>
        <translation>Make icons transparent, add or delete image formats and more</translation>
    </message>
    <message>
        <source>使图标透明(&amp;M)</source>
        <translation>&amp;Make Transparent</translation>
    </message>
    <message>
        <source>外部图标编辑器(&amp;W)...</source>
        <translation>External Icon Editor (&amp;W)...</translation>
    </message>
    <message>
        <source>设置外部图标编辑程序</source>
        <translation>Choose the external icon editor</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>删除当前选中的图标并拷贝到图标粘贴板中</source>
        <translation>Delete the selected icons and copy them to the icon clipboard</translation>
    </message>
    <message>
        <source>拷贝(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>拷贝当前选中的图标到图标粘贴板中</source>
        <translation>Copy the selected icons to the icon clipboard</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>从图标剪贴板拷贝图标到当前图标库中</source>
        <translation>Paste the icons of the icon clipboard into the current library</translation>
    </message>
    <message>
        <source>从当前图标库中删除当前选中的图标</source>
        <translation>Delete the selected icons from the current library</translation>
    </message>
    <message>
        <source>恢复删除(&amp;U)</source>
        <translation>&amp;Undelete</translation>
    </message>
    <message>
        <source>恢复删除的图标</source>
        <translation>Restore the deleted icons</translation>
    </message>
    <message>
        <source>删除图像格式(&amp;E)</source>
        <translation>D&amp;elete Image Format</translation>
    </message>
    <message>
        <source>从当前选中的图标中删除指定的图标格式</source>
        <translation>Delete the chosen image format from the selected icons</translation>
    </message>
    <message>
        <source>选中所有的图标</source>
        <translation>Select all icons</translation>
    </message>
    <message>
        <source>重命名当前选中的图标</source>
        <translation>Rename the selected icon</translation>
    </message>
    <message>
        <source>加入到图标收藏夹中(&amp;F)</source>
        <translation>Add to &amp;Favorites</translation>
    </message>
    <message>
        <source>将当前选中的图标加入到图标收藏夹中</source>
        <translation>Add the selected icons to the favorites</translation>
    </message>
    <message>
        <source>从文件中提取图标(&amp;F)...</source>
        <translation>Extract Icons from &amp;Files...</translation>
    </message>
    <message>
        <source>从ICO, CUR, ICL, EXE, DLL, CPL, OCX文件中提取图标并插入到当前图标库中</source>
        <translation>Extract icons from ICO, CUR, ICL, EXE, DLL, CPL and OCX files into the current library</translation>
    </message>
    <message>
        <source>从图像文件中创建图标(&amp;I)...</source>
        <translation>Create Icons from &amp;Images...</translation>
    </message>
    <message>
        <source>从24种图像格式文件中创建图标并插入到当前图标库中</source>
        <translation>Create icons from pictures in 24 image formats and add them to the current library</translation>
    </message>
    <message>
        <source>从屏幕捕获创建图标(&amp;S)...</source>
        <translation>Create Icons from &amp;Screen Capture...</translation>
    </message>
    <message>
        <source>从屏幕捕获创建图标并插入到当前图标库中</source>
        <translation>Capture the screen and add the icon made of it to the current library</translation>
    </message>
    <message>
        <source>从硬盘目录中提取图标(&amp;D)...</source>
        <translation>Extract Icons from &amp;Directories...</translation>
    </message>
    <message>
        <source>搜索硬盘目录, 提取图标并插入到当前图标库中</source>
        <translation>Search folders on disk and add the icons found to the current library</translation>
    </message>
    <message>
        <source>将当前选中的图标导出为17种格式</source>
        <translation>Export the selected icons to one of 17 formats</translation>
    </message>
    <message>
        <source>搜索图标(&amp;S)...</source>
        <translation>&amp;Search Icons...</translation>
    </message>
    <message>
        <source>从所有图标库中, 按照关键词, 图标大小, 图标位深搜索图标</source>
        <translation>Search all libraries for icons by keyword, size and colour depth</translation>
    </message>
    <message>
        <source>搜索图标库(&amp;L)...</source>
        <translation>Search for &amp;Libraries...</translation>
    </message>
    <message>
        <source>从本地硬盘中搜索图标库并插入到库列表中</source>
        <translation>Search the local disk for icon libraries and add them to the library list</translation>
    </message>
    <message>
        <source>保存为ICO文件(&amp;I)...</source>
        <translation>Save as &amp;ICO File...</translation>
    </message>
    <message>
        <source>将当前选中的图标保存为ICO文件</source>
        <translation>Save the selected icon as an ICO file</translation>
    </message>
    <message>
        <source>保存为BMP文件(&amp;B)...</source>
        <translation>Save as &amp;BMP File...</translation>
    </message>
    <message>
        <source>将当前选中的图标存为BMP文件</source>
        <translation>Save the selected icon as a BMP file</translation>
    </message>
    <message>
        <source>保存为JPG文件(&amp;J)...</source>
        <translation>Save as &amp;JPG File...</translation>
    </message>
    <message>
        <source>将当前选中的图标保存为JPG文件</source>
        <translation>Save the selected icon as a JPG file</translation>
    </message>
    <message>
        <source>保存为PNG文件(&amp;P)...</source>
        <translation>Save as &amp;PNG File...</translation>
    </message>
    <message>
        <source>将当前选中的图标保存为PNG文件</source>
        <translation>Save the selected icon as a PNG file</translation>
    </message>
    <message>
        <source>指定模式(&amp;S)</source>
        <translation>&amp;Single Format Mode</translation>
    </message>
    <message>
        <source>显示指定的格式</source>
        <translation>Show the chosen format</translation>
    </message>
    <message>
        <source>原始模式(&amp;R)</source>
        <translation>&amp;Raw Mode</translation>
    </message>
    <message>
        <source>显示每个图标的所有图标格式</source>
        <translation>Show every image format of each icon</translation>
    </message>
    <message>
        <source>桌面模式(&amp;D) [大图标]</source>
        <translation>&amp;Desktop Mode [Large Icons]</translation>
    </message>
    <message>
        <source>显示大图标</source>
        <translation>Show large icons</translation>
    </message>
    <message>
        <source>Windows模式(&amp;W) [大图标和小图标]</source>
        <translation>&amp;Windows Mode [Large and Small Icons]</translation>
    </message>
    <message>
        <source>同时显示大图标和小图标</source>
        <translation>Show large and small icons together</translation>
    </message>
    <message>
        <source>图标名称(&amp;N)</source>
        <translation>Icon &amp;Name</translation>
    </message>
    <message>
        <source>按图标名称排序</source>
        <translation>Sort by icon name</translation>
    </message>
    <message>
        <source>图标格式数目</source>
        <translation>Number of Formats</translation>
    </message>
    <message>
        <source>按照图标的图标格式数目排序</source>
        <translation>Sort by the number of image formats of each icon</translation>
    </message>
    <message>
        <source>图标格式</source>
        <translation>Icon Format</translation>
    </message>
    <message>
        <source>按照指定的图标格式排序</source>
        <translation>Sort by the chosen icon format</translation>
    </message>
    <message>
        <source>改变背景颜色(&amp;B)...</source>
        <translation>Change &amp;Background Colour...</translation>
    </message>
    <message>
        <source>改变背景颜色</source>
        <translation>Change the background colour</translation>
    </message>
    <message>
        <source>导航面板</source>
        <translation>Navigation Pane</translation>
    </message>
    <message>
        <source>显示导航面板</source>
        <translation>Show the navigation pane</translation>
    </message>
    <message>
        <source>内建图标编辑器(&amp;E)</source>
        <translation>Built-in Icon &amp;Editor</translation>
    </message>
    <message>
        <source>显示内建的图标编辑器</source>
        <translation>Show the built-in icon editor</translation>
    </message>
    <message>
        <source>文件夹面板</source>
        <translation>Folder Pane</translation>
    </message>
    <message>
        <source>显示文件夹面板</source>
        <translation>Show the folder pane</translation>
    </message>
    <message>
        <source>搜索面板</source>
        <translation>Search Pane</translation>
    </message>
    <message>
        <source>显示图标搜索面板</source>
        <translation>Show the icon search pane</translation>
    </message>
    <message>
        <source>收藏夹面板</source>
        <translation>Favorites Pane</translation>
    </message>
    <message>
        <source>显示收藏夹面板</source>
        <translation>Show the favorites pane</translation>
    </message>
    <message>
        <source>用所有标准尺寸生成图标(&amp;M)...</source>
        <translation>&amp;Make Icon in All Standard Sizes...</translation>
    </message>
    <message>
        <source>选择一个图像, 生成含有所有标准尺寸 (16, 24, 32, 48, 64, 256) 的图标并插入到当前图标库中</source>
        <translation>Choose a picture, make an icon of it in all standard sizes (16, 24, 32, 48, 64, 256) and add it to the current library</translation>
    </message>
    <message>
        <source>提取图标</source>
        <translation>Extract Icons</translation>
    </message>
    <message>
        <source>从当前WEB页面中提取图标并插入到当前图标库中</source>
        <translation>Extract the icons of the current web page and insert them into the current library</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>收藏夹</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>从WEB页面中提取图标(&amp;W)...</source>
        <translation>Icons from &amp;Web Pages...</translation>
    </message>
    <message>
        <source>从WEB页面中提取图标并插入到当前图标库中</source>
        <translation>Extract icons from web pages and insert them into the current library</translation>
    </message>
    <message>
        <source>大图片保留256像素图像(&amp;K)</source>
        <translation>&amp;Keep 256 Pixels of Large Pictures</translation>
    </message>
    <message>
        <source>从大于128像素的图片创建图标时, 保留最大256像素的图像 (PNG压缩), 而不是缩小到128像素</source>
        <translation>Icons made from pictures larger than 128 pixels keep images of up to 256 pixels (PNG-compressed) instead of shrinking to 128 pixels</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>所有支持的文件</source>
        <translation>All supported files</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>Icon libraries</translation>
    </message>
    <message>
        <source>晶墨库</source>
        <translation>Glyphary library</translation>
    </message>
    <message>
        <source>屏幕捕获</source>
        <translation>Screen capture</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>图像数据太短, 没有完整的位图信息头.</source>
        <translation>The image data is too short for a complete bitmap header.</translation>
    </message>
    <message>
        <source>位图信息头的大小非法.</source>
        <translation>The bitmap header has an invalid size.</translation>
    </message>
    <message>
        <source>图像的宽度或高度非法.</source>
        <translation>The image has an invalid width or height.</translation>
    </message>
    <message>
        <source>图像的颜色位数非法.</source>
        <translation>The image has an invalid colour depth.</translation>
    </message>
    <message>
        <source>不支持压缩的图像数据.</source>
        <translation>Compressed image data is not supported.</translation>
    </message>
    <message>
        <source>图像数据太短, 缺少颜色掩码.</source>
        <translation>The image data is too short: the colour masks are missing.</translation>
    </message>
    <message>
        <source>颜色表的大小非法.</source>
        <translation>The colour table has an invalid size.</translation>
    </message>
    <message>
        <source>图像数据不完整: 颜色表, 图像位或掩码位缺少字节.</source>
        <translation>The image data is incomplete: bytes of the colour table, image bits or mask bits are missing.</translation>
    </message>
    <message>
        <source>文件在读取过程中被其他程序截短了</source>
        <translation>Another program shortened the file while it was being read</translation>
    </message>
    <message>
        <source>文件在读取过程中被其他程序修改了</source>
        <translation>Another program changed the file while it was being read</translation>
    </message>
    <message>
        <source>图标库最多只能保存%1个图标, 要保存的图标有%2个</source>
        <translation>A library can hold at most %1 icons; there are %2 icons to save</translation>
    </message>
    <message>
        <source>图标库最多只能保存%1个图像, 要保存的图标共有%2个图像</source>
        <translation>A library can hold at most %1 images; the icons to save have %2 images</translation>
    </message>
    <message>
        <source>图标库文件不能超过%1字节 (4 GB), 要保存的图标需要%2字节</source>
        <translation>A library file cannot exceed %1 bytes (4 GB); the icons to save need %2 bytes</translation>
    </message>
    <message>
        <source>不能打开文件:%1</source>
        <translation>Cannot open the file: %1</translation>
    </message>
    <message>
        <source>图标没有图像.</source>
        <translation>The icon has no images.</translation>
    </message>
    <message>
        <source>位图数据太短.</source>
        <translation>The bitmap data is too short.</translation>
    </message>
    <message>
        <source>图标没有这个图像.</source>
        <translation>The icon has no such image.</translation>
    </message>
    <message>
        <source>单色</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>16色</source>
        <translation>16 colours</translation>
    </message>
    <message>
        <source>256色</source>
        <translation>256 colours</translation>
    </message>
    <message>
        <source>15位色</source>
        <translation>15-bit colour</translation>
    </message>
    <message>
        <source>16位色</source>
        <translation>16-bit colour</translation>
    </message>
    <message>
        <source>真彩色(24位)</source>
        <translation>True colour (24-bit)</translation>
    </message>
    <message>
        <source>XP色(32位)</source>
        <translation>XP colour (32-bit)</translation>
    </message>
    <message>
        <source>未知色</source>
        <translation>Unknown colours</translation>
    </message>
    <message>
        <source>此文件不是图标文件.</source>
        <translation>This file is not an icon file.</translation>
    </message>
    <message>
        <source>图标的格式数目非法.</source>
        <translation>The icon has an invalid number of formats.</translation>
    </message>
    <message>
        <source>不是一个图标库文件</source>
        <translation>Not an icon library file</translation>
    </message>
    <message>
        <source>文件名没有指定</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>没找到PE文件的资源</source>
        <translation>No resources found in the PE file</translation>
    </message>
    <message>
        <source>未能识识的文件格式</source>
        <translation>Unrecognised file format</translation>
    </message>
    <message>
        <source>非Win32可执行文件</source>
        <translation>Not a Win32 executable</translation>
    </message>
    <message>
        <source>图标文件最多只能保存%1个图像, 此图标有%2个图像</source>
        <translation>An icon file can hold at most %1 images; this icon has %2 images</translation>
    </message>
    <message>
        <source>图标文件不能超过%1字节 (4 GB), 此图标需要%2字节</source>
        <translation>An icon file cannot exceed %1 bytes (4 GB); this icon needs %2 bytes</translation>
    </message>
    <message>
        <source>目标图像的宽度或高度非法.</source>
        <translation>The target image has an invalid width or height.</translation>
    </message>
    <message>
        <source>目标图像的颜色位数非法.</source>
        <translation>The target image has an invalid colour depth.</translation>
    </message>
    <message>
        <source>不是BMP位图数据.</source>
        <translation>Not BMP bitmap data.</translation>
    </message>
    <message>
        <source>BMP位图数据不完整.</source>
        <translation>The BMP bitmap data is incomplete.</translation>
    </message>
    <message>
        <source>不是PNG图像.</source>
        <translation>Not a PNG image.</translation>
    </message>
    <message>
        <source>内存不足.</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>PNG图像数据损坏: %1</source>
        <translation>The PNG image data is damaged: %1</translation>
    </message>
    <message>
        <source>无法生成PNG图像: 内存不足</source>
        <translation>Cannot make the PNG image: out of memory</translation>
    </message>
    <message>
        <source>无法生成PNG图像.</source>
        <translation>Cannot make the PNG image.</translation>
    </message>
    <message>
        <source>无法生成PNG图像: %1</source>
        <translation>Cannot make the PNG image: %1</translation>
    </message>
    <message>
        <source>图像数据已经被破坏.</source>
        <translation>The image data is damaged.</translation>
    </message>
    <message>
        <source>这个文件不是图像文件.</source>
        <translation>This file is not an image file.</translation>
    </message>
    <message>
        <source>不支持这种文件格式.</source>
        <translation>This file format is not supported.</translation>
    </message>
    <message>
        <source>文件读/写失败.</source>
        <translation>File read/write failed.</translation>
    </message>
    <message>
        <source>这个程序不能捕获屏幕.</source>
        <translation>This program cannot capture the screen.</translation>
    </message>
    <message>
        <source>内存不足, 不能读取文件: %1</source>
        <translation>Out of memory, cannot read the file: %1</translation>
    </message>
    <message>
        <source>没有源图像.</source>
        <translation>There is no source image.</translation>
    </message>
    <message>
        <source>颜色位数只能是32, 8或4.</source>
        <translation>The colour depth can only be 32, 8 or 4.</translation>
    </message>
    <message>
        <source>图标尺寸只能是1到256.</source>
        <translation>Icon sizes can only be 1 to 256.</translation>
    </message>
    <message>
        <source>不支持保存这种格式</source>
        <translation>Saving in this format is not supported</translation>
    </message>
    <message>
        <source>不支持这种颜色深度</source>
        <translation>This colour depth is not supported</translation>
    </message>
    <message>
        <source>图标格式页非法</source>
        <translation>Invalid icon format page</translation>
    </message>
    <message>
        <source>用户取消.</source>
        <translation>Cancelled by the user.</translation>
    </message>
    <message>
        <source>系统资源不足.</source>
        <translation>Not enough system resources.</translation>
    </message>
    <message>
        <source>操作系统错误.</source>
        <translation>Operating system error.</translation>
    </message>
    <message>
        <source>不支持这个命令.</source>
        <translation>This command is not supported.</translation>
    </message>
    <message>
        <source>未知错误.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>文件名为空.</source>
        <translation>The file name is empty.</translation>
    </message>
    <message>
        <source>图像为空.</source>
        <translation>The image is empty.</translation>
    </message>
    <message>
        <source>SVG图像数据损坏.</source>
        <translation>The SVG image data is damaged.</translation>
    </message>
    <message>
        <source>SVG文档太大.</source>
        <translation>The SVG document is too large.</translation>
    </message>
    <message>
        <source>SVG压缩数据损坏.</source>
        <translation>The compressed SVG data is damaged.</translation>
    </message>
    <message>
        <source>SVG图像的尺寸非法.</source>
        <translation>The SVG image has an invalid size.</translation>
    </message>
    <message>
        <source>不能启动 %1: %2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>处理时间太长, 已停止.</source>
        <translation>Processing took too long and was stopped.</translation>
    </message>
    <message>
        <source>输出数据太多.</source>
        <translation>Too much output data.</translation>
    </message>
    <message>
        <source>处理被中止 (信号 %1).</source>
        <translation>Processing was aborted (signal %1).</translation>
    </message>
    <message>
        <source>处理失败.</source>
        <translation>Processing failed.</translation>
    </message>
    <message>
        <source>文件中没有可显示的图标</source>
        <translation>The file has no icon to show</translation>
    </message>
    <message>
        <source>文件太大, 不做缩略图:%1</source>
        <translation>The file is too large for a thumbnail: %1</translation>
    </message>
    <message>
        <source>缩略图尺寸无效</source>
        <translation>Invalid thumbnail size</translation>
    </message>
    <message>
        <source>图标库 [%1] 已经存在于列表中</source>
        <translation>The library [%1] is already in the list</translation>
    </message>
    <message>
        <source>%1 个图标库已经存在于列表中, %2 个图标库已经加入到列表中</source>
        <translation>%1 libraries were already in the list, %2 libraries have been added to the list</translation>
    </message>
    <message>
        <source>目录名不能够包含以下字符: - \ </source>
        <translation>A folder name cannot contain these characters: - \ </translation>
    </message>
    <message>
        <source>目录 [%1] 已经存在.</source>
        <translation>The folder [%1] already exists.</translation>
    </message>
    <message>
        <source>目录/图标库名称不能为空</source>
        <translation>The folder or library name cannot be empty</translation>
    </message>
    <message>
        <source>一个目录名不能够包含以下字符: - \ </source>
        <translation>A folder name cannot contain these characters: - \ </translation>
    </message>
    <message>
        <source>目录名 [%1] 已经存在</source>
        <translation>The folder name [%1] already exists</translation>
    </message>
    <message>
        <source>图标库 [%1] 已经存在或者文件名无效</source>
        <translation>The library [%1] already exists or the file name is invalid</translation>
    </message>
    <message>
        <source>图标库重命名失败: %1 重命名为 %2</source>
        <translation>Could not rename the library: %1 to %2</translation>
    </message>
    <message>
        <source>您确认要将目录 [%1] 从列表中删除吗?</source>
        <translation>Remove the folder [%1] from the list?</translation>
    </message>
    <message>
        <source>您确认要将图标库 [%1] 从列表中删除吗?</source>
        <translation>Remove the library [%1] from the list?</translation>
    </message>
    <message>
        <source>您确认要将选中的 %1 项从列表中删除吗?</source>
        <translation>Remove the %1 selected items from the list?</translation>
    </message>
    <message>
        <source>不能将目录 [%1] 移动到它自己或它的子目录中</source>
        <translation>Cannot move the folder [%1] into itself or one of its subfolders</translation>
    </message>
    <message>
        <source>从硬盘中删除</source>
        <translation>Delete from disk</translation>
    </message>
    <message>
        <source>搜索到了%1个图标库, %2个图标库已经在列表中, 插入了%3个图标库到列表中</source>
        <translation>%1 libraries found, %2 libraries already in the list, %3 libraries added to the list</translation>
    </message>
    <message>
        <source>创建键失败: %1</source>
        <translation>Could not create the key: %1</translation>
    </message>
    <message>
        <source>此图标没有 %1 格式</source>
        <translation>This icon has no %1 format</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>图标格式 (%1)</source>
        <translation>Icon formats (%1)</translation>
    </message>
    <message>
        <source>文件大小: %1 字节</source>
        <translation>File size: %1 bytes</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>图标库[%1]没有读完: %2. 已读取的%3个图标留在未命名的图标库中</source>
        <translation>The library [%1] was not read to the end: %2. The %3 icons read stay in an untitled library</translation>
    </message>
    <message>
        <source>打开文件[%1]失败</source>
        <translation>Could not open the file [%1]</translation>
    </message>
    <message>
        <source>此目录已经存在</source>
        <translation>This folder already exists</translation>
    </message>
    <message>
        <source>此图标库已经存在</source>
        <translation>This library already exists</translation>
    </message>
    <message>
        <source>创建目录 %1 失败: %2</source>
        <translation>Could not create the folder %1: %2</translation>
    </message>
    <message>
        <source>%1 失败</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>邮件地址无效: %1</source>
        <translation>Invalid mail address: %1</translation>
    </message>
    <message>
        <source>启动邮件程序失败: %1</source>
        <translation>Could not start the mail program: %1</translation>
    </message>
    <message>
        <source>创建桌面快捷方式失败: %1</source>
        <translation>Could not create the desktop shortcut: %1</translation>
    </message>
    <message>
        <source>拷贝文件失败: %1</source>
        <translation>Could not copy the file: %1</translation>
    </message>
    <message>
        <source>外部图标编辑 [%1]</source>
        <translation>External Icon Editing [%1]</translation>
    </message>
    <message>
        <source>外部图标编辑 ...</source>
        <translation>External Icon Editing...</translation>
    </message>
    <message>
        <source>使用%1编辑当前选中的图标</source>
        <translation>Edit the selected icon with %1</translation>
    </message>
    <message>
        <source>使用外部图标编辑软件编辑图标 ...</source>
        <translation>Edit icons with an external icon editor...</translation>
    </message>
    <message>
        <source>文件夹已经存在</source>
        <translation>The folder already exists</translation>
    </message>
    <message>
        <source>创建收藏文件夹失败</source>
        <translation>Could not create the favorites folder</translation>
    </message>
    <message>
        <source>URL已经存在</source>
        <translation>The URL already exists</translation>
    </message>
    <message>
        <source>URL为空</source>
        <translation>The URL is empty</translation>
    </message>
    <message>
        <source>文件已经存在</source>
        <translation>The file is already in the list</translation>
    </message>
    <message>
        <source>图像大小: %1</source>
        <translation>Image size: %1</translation>
    </message>
    <message>
        <source>缩放比例: %1</source>
        <translation>Scale: %1</translation>
    </message>
    <message>
        <source>选取框大小: %1</source>
        <translation>Selection size: %1</translation>
    </message>
    <message>
        <source>搜索图标完毕, 发出了%1个图标</source>
        <translation>Search finished, %1 icons sent</translation>
    </message>
    <message>
        <source>搜索图标完毕, 发现了%1个图标</source>
        <translation>Search finished, %1 icons found</translation>
    </message>
    <message>
        <source>您必须输入页面标题</source>
        <translation>Enter a page title</translation>
    </message>
    <message>
        <source>无效的图像大小</source>
        <translation>Invalid image size</translation>
    </message>
    <message>
        <source>不支持这种图像格式</source>
        <translation>This image format is not supported</translation>
    </message>
    <message>
        <source>用户已取消.</source>
        <translation>Cancelled by the user.</translation>
    </message>
    <message>
        <source>拷贝图标至 %1</source>
        <translation>Copying icon to %1</translation>
    </message>
    <message>
        <source>生成HTML文件 %1</source>
        <translation>Generating HTML file %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>不支持保存为这种格式</source>
        <translation>Saving in this format is not supported</translation>
    </message>
    <message>
        <source>没有可以保存的图像</source>
        <translation>There is no image to save</translation>
    </message>
    <message>
        <source>此文件不是晶墨发行库, 或者需要更高版本软件支持</source>
        <translation>This file is not a Glyphary package, or it needs a newer version of the program</translation>
    </message>
    <message>
        <source>解压缩线程已终止</source>
        <translation>Decompression was stopped</translation>
    </message>
    <message>
        <source>导入线程已终止</source>
        <translation>Import was stopped</translation>
    </message>
    <message>
        <source>创建目录 %1 失败</source>
        <translation>Could not create the folder %1</translation>
    </message>
    <message>
        <source>此文件不是晶墨发行库</source>
        <translation>This file is not a Glyphary package</translation>
    </message>
    <message>
        <source>拷贝图标库文件头失败</source>
        <translation>Could not copy the library file header</translation>
    </message>
    <message>
        <source>解压缩文件失败</source>
        <translation>Could not decompress the file</translation>
    </message>
    <message>
        <source>导入图标库失败</source>
        <translation>Could not import the libraries</translation>
    </message>
    <message>
        <source>晶墨发行库 [%1] 已经被导入</source>
        <translation>The Glyphary package [%1] has been imported</translation>
    </message>
    <message>
        <source>开始解压缩发行库...</source>
        <translation>Starting to decompress the package...</translation>
    </message>
    <message>
        <source>LZW 解压缩失败</source>
        <translation>LZW decompression failed</translation>
    </message>
    <message>
        <source>解压缩发行库...</source>
        <translation>Decompressing the package...</translation>
    </message>
    <message>
        <source>解压缩发行库完成</source>
        <translation>Package decompressed</translation>
    </message>
    <message>
        <source>图标库 [%1] 已经导入</source>
        <translation>Library [%1] imported</translation>
    </message>
    <message>
        <source>图标库: %1</source>
        <translation>Icon library: %1</translation>
    </message>
    <message>
        <source>图标库: %1    文件名称: %2</source>
        <translation>Icon library: %1    File name: %2</translation>
    </message>
    <message>
        <source>写入 %1 失败: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
</context>
<context>
    <name>glyphary</name>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>照相机</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>图像格式</source>
        <translation>Image format</translation>
    </message>
    <message>
        <source>图像大小</source>
        <translation>Image size</translation>
    </message>
    <message>
        <source>输出文件</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>浏览(&amp;B)</source>
        <translation>&amp;Browse</translation>
    </message>
    <message>
        <source>完成后打开图片文件</source>
        <translation>Open the picture when done</translation>
    </message>
    <message>
        <source>%1 文件</source>
        <translation>%1 file</translation>
    </message>
    <message>
        <source>保存图片文件</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确认(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>图标数</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>插入已存在的图标库(&amp;I)...</source>
        <translation>&amp;Insert Existing Library...</translation>
    </message>
    <message>
        <source>新建目录(&amp;C)...</source>
        <translation>&amp;Create Folder...</translation>
    </message>
    <message>
        <source>重命名(&amp;R)</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>邮件接收者</source>
        <translation>Mail Recipient</translation>
    </message>
    <message>
        <source>桌面 (创建快捷方式)</source>
        <translation>Desktop (Create Shortcut)</translation>
    </message>
    <message>
        <source>我的文档</source>
        <translation>My Documents</translation>
    </message>
    <message>
        <source>提交给作者</source>
        <translation>Submit to the Author</translation>
    </message>
    <message>
        <source>发送到(&amp;N)</source>
        <translation>Se&amp;nd To</translation>
    </message>
    <message>
        <source>晶墨 4.0</source>
        <translation>Glyphary 4.0</translation>
    </message>
    <message>
        <source>您确认要将图标库 [%1] 从列表中删除吗?</source>
        <translation>Remove the library [%1] from the list?</translation>
    </message>
    <message>
        <source>插入已存在的图标库</source>
        <translation>Insert Existing Library</translation>
    </message>
    <message>
        <source>图标库 (*.ICL *.icl)</source>
        <translation>Icon libraries (*.ICL *.icl)</translation>
    </message>
    <message>
        <source>输入!</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>新的目录名称:</source>
        <translation>New folder name:</translation>
    </message>
    <message>
        <source>转换图标格式</source>
        <translation>Convert Icon Format</translation>
    </message>
    <message>
        <source>目标图标大小</source>
        <translation>Target icon size</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>目标颜色深度</source>
        <translation>Target colour depth</translation>
    </message>
    <message>
        <source>单色 (1bpp)</source>
        <translation>Monochrome (1bpp)</translation>
    </message>
    <message>
        <source>16色 (4bpp)</source>
        <translation>16 colours (4bpp)</translation>
    </message>
    <message>
        <source>256色 (8bpp)</source>
        <translation>256 colours (8bpp)</translation>
    </message>
    <message>
        <source>16位色 (16 Bits)</source>
        <translation>High colour (16 Bits)</translation>
    </message>
    <message>
        <source>真彩色 (24 Bits)</source>
        <translation>True colour (24 Bits)</translation>
    </message>
    <message>
        <source>自定义大小</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>您选择的图标格式在当前图标中已经存在</source>
        <translation>The icon already has the format you chose</translation>
    </message>
    <message>
        <source>自定义图标大小</source>
        <translation>Custom Icon Size</translation>
    </message>
    <message>
        <source>无效的图标大小</source>
        <translation>Invalid icon size</translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>Image Settings</translation>
    </message>
    <message>
        <source>图标导出 - %1</source>
        <translation>Export Icons - %1</translation>
    </message>
    <message>
        <source>导出范围</source>
        <translation>Export range</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>导出的图标大小</source>
        <translation>Exported icon size</translation>
    </message>
    <message>
        <source>所有大小</source>
        <translation>All sizes</translation>
    </message>
    <message>
        <source>格式设置(&amp;S)</source>
        <translation>Format &amp;Settings</translation>
    </message>
    <message>
        <source>所有 (%1)</source>
        <translation>All (%1)</translation>
    </message>
    <message>
        <source>被选中 (%1)</source>
        <translation>Selected (%1)</translation>
    </message>
    <message>
        <source>未选中 (%1)</source>
        <translation>Not selected (%1)</translation>
    </message>
    <message>
        <source>导出格式 [%1]</source>
        <translation>Export format [%1]</translation>
    </message>
    <message>
        <source>输入ICL文件名</source>
        <translation>ICL file name</translation>
    </message>
    <message>
        <source>导出目录</source>
        <translation>Export folder</translation>
    </message>
    <message>
        <source>您必须选择一种导出格式</source>
        <translation>Choose an export format</translation>
    </message>
    <message>
        <source>您必须输入导出的文件名</source>
        <translation>Enter the name of the file to export to</translation>
    </message>
    <message>
        <source>您必须输入导出的目录</source>
        <translation>Enter the folder to export to</translation>
    </message>
    <message>
        <source>%1 已经存在, 是否替换?</source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>成功导出%1个图标</source>
        <translation>%1 icons exported</translation>
    </message>
    <message>
        <source>创建进程 [%1] 失败</source>
        <translation>Could not start [%1]</translation>
    </message>
    <message>
        <source>您确认删除图标收藏夹中的所有图标吗?</source>
        <translation>Delete all icons from the favorites?</translation>
    </message>
    <message>
        <source>收藏夹</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>打开图标库 - %1</source>
        <translation>Open Library - %1</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation>File Type</translation>
    </message>
    <message>
        <source> 文件</source>
        <translation> file</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>Icon libraries</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>图像文件</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>所有文件(&amp;A)</source>
        <translation>&amp;All Files</translation>
    </message>
    <message>
        <source>图标(&amp;C)</source>
        <translation>I&amp;cons</translation>
    </message>
    <message>
        <source>图标库(&amp;L)</source>
        <translation>&amp;Library</translation>
    </message>
    <message>
        <source>应用程序(&amp;A)</source>
        <translation>&amp;Programs</translation>
    </message>
    <message>
        <source>图像文件(&amp;I)</source>
        <translation>&amp;Image Files</translation>
    </message>
    <message>
        <source>提取图标</source>
        <translation>Extract Icons</translation>
    </message>
    <message>
        <source>从已经选择的文件中提取图标</source>
        <translation>Extract icons from the selected files</translation>
    </message>
    <message>
        <source>选择所有(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>反向选择(&amp;I)</source>
        <translation>&amp;Invert Selection</translation>
    </message>
    <message>
        <source>过滤</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>退出(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>HTML文件生成中</source>
        <translation>Generating HTML files</translation>
    </message>
    <message>
        <source>关于晶墨</source>
        <translation>About Glyphary</translation>
    </message>
    <message>
        <source>晶墨 4.0 (Build: 2004.08.20)</source>
        <translation>Glyphary 4.0 (Build: 2004.08.20)</translation>
    </message>
    <message>
        <source>本软件按原样提供, 不附带任何明示或暗示的担保. 使用本软件所造成的任何损失, 作者概不负责.</source>
        <translation>This software is provided as is, without any warranty, express or implied. The author is not liable for any loss caused by its use.</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>找不到帮助文件</source>
        <translation>The help file cannot be found</translation>
    </message>
    <message>
        <source>关于晶墨 4.0</source>
        <translation>About Glyphary 4.0</translation>
    </message>
    <message>
        <source>HTML文件生成器</source>
        <translation>HTML Generator</translation>
    </message>
    <message>
        <source>图像格式:</source>
        <translation>Image format:</translation>
    </message>
    <message>
        <source>图像大小:</source>
        <translation>Image size:</translation>
    </message>
    <message>
        <source>页面标题:</source>
        <translation>Page title:</translation>
    </message>
    <message>
        <source>每页列数:</source>
        <translation>Columns per page:</translation>
    </message>
    <message>
        <source>行数:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>输出目录:</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>完成后运行浏览器查看(&amp;L)</source>
        <translation>&amp;Open in the browser when done</translation>
    </message>
    <message>
        <source>图标范围</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>拷贝图标到 %1</source>
        <translation>Copy Icons to %1</translation>
    </message>
    <message>
        <source>拷贝当前选中的图标到 %1</source>
        <translation>Copy the selected icons to %1</translation>
    </message>
    <message>
        <source>保存为ICO文件(&amp;I)</source>
        <translation>Save as &amp;ICO File</translation>
    </message>
    <message>
        <source>将当前选择的图标保存为ICO文件</source>
        <translation>Save the selected image as an ICO file</translation>
    </message>
    <message>
        <source>图标 (*.ico)</source>
        <translation>Icons (*.ico)</translation>
    </message>
    <message>
        <source>保存为BMP文件(&amp;B)...</source>
        <translation>Save as &amp;BMP File...</translation>
    </message>
    <message>
        <source>将当前选择的图标保存为BMP文件</source>
        <translation>Save the selected image as a BMP file</translation>
    </message>
    <message>
        <source>Windows位图 (*.bmp)</source>
        <translation>Windows bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>保存为JPG文件(&amp;J)</source>
        <translation>Save as &amp;JPG File</translation>
    </message>
    <message>
        <source>将当前选择的图标保存为JPG文件</source>
        <translation>Save the selected image as a JPG file</translation>
    </message>
    <message>
        <source>JPEG文件 (*.jpg)</source>
        <translation>JPEG files (*.jpg)</translation>
    </message>
    <message>
        <source>保存为PNG文件(&amp;P)</source>
        <translation>Save as &amp;PNG File</translation>
    </message>
    <message>
        <source>将当前选择的图标保存为PNG文件</source>
        <translation>Save the selected image as a PNG file</translation>
    </message>
    <message>
        <source>PNG文件 (*.png)</source>
        <translation>PNG files (*.png)</translation>
    </message>
    <message>
        <source>图标属性</source>
        <translation>Icon Properties</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除图像页</source>
        <translation>Delete the image</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>使图标变为透明</source>
        <translation>Make the icon transparent</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>创建新的图标格式</source>
        <translation>Create a new image format</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存当前图像页为文件</source>
        <translation>Save the current image to a file</translation>
    </message>
    <message>
        <source>您确认删除当前的图标格式吗?</source>
        <translation>Delete the current image format?</translation>
    </message>
    <message>
        <source>保存图像页为文件</source>
        <translation>Save Image to File</translation>
    </message>
    <message>
        <source>单色</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>16色</source>
        <translation>16 colours</translation>
    </message>
    <message>
        <source>256色</source>
        <translation>256 colours</translation>
    </message>
    <message>
        <source>15位色</source>
        <translation>15-bit colour</translation>
    </message>
    <message>
        <source>16位色</source>
        <translation>16-bit colour</translation>
    </message>
    <message>
        <source>真彩色(24位)</source>
        <translation>True colour (24-bit)</translation>
    </message>
    <message>
        <source>XP色(32位)</source>
        <translation>XP colour (32-bit)</translation>
    </message>
    <message>
        <source>其它大小</source>
        <translation>Other sizes</translation>
    </message>
    <message>
        <source>图标搜索</source>
        <translation>Icon Search</translation>
    </message>
    <message>
        <source>关键词:</source>
        <translation>Keywords:</translation>
    </message>
    <message>
        <source>搜索(&amp;S)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>颜色深度</source>
        <translation>Colour depth</translation>
    </message>
    <message>
        <source>所有位深</source>
        <translation>All depths</translation>
    </message>
    <message>
        <source>图标大小</source>
        <translation>Icon size</translation>
    </message>
    <message>
        <source>您必须输入关键词</source>
        <translation>Enter a keyword</translation>
    </message>
    <message>
        <source>您必须选择至少一种颜色位深</source>
        <translation>Choose at least one colour depth</translation>
    </message>
    <message>
        <source>您必须选择至少一种图标大小</source>
        <translation>Choose at least one icon size</translation>
    </message>
    <message>
        <source>图像转换图标</source>
        <translation>Image to Icon</translation>
    </message>
    <message>
        <source>没有透明色</source>
        <translation>No transparent colour</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>任意大小的选取框</source>
        <translation>Free-size selection</translation>
    </message>
    <message>
        <source>固定大小的选取框</source>
        <translation>Fixed-size selection</translation>
    </message>
    <message>
        <source>从WINDOWS粘贴板拷贝图像</source>
        <translation>Paste the picture from the clipboard</translation>
    </message>
    <message>
        <source>将整个图片转成一个图标</source>
        <translation>Make the whole picture one icon</translation>
    </message>
    <message>
        <source>将图片恢复成原始状态</source>
        <translation>Restore the original picture</translation>
    </message>
    <message>
        <source>透明色</source>
        <translation>Transparent colour</translation>
    </message>
    <message>
        <source>目标大小</source>
        <translation>Target size</translation>
    </message>
    <message>
        <source>文件名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>打开文件(&amp;O)</source>
        <translation>&amp;Open File</translation>
    </message>
    <message>
        <source>屏幕捕获(&amp;S)</source>
        <translation>&amp;Screen Capture</translation>
    </message>
    <message>
        <source>图像页:</source>
        <translation>Image:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>文件名: %1</source>
        <translation>File name: %1</translation>
    </message>
    <message>
        <source>无法从粘贴板读取图像.</source>
        <translation>The clipboard holds no picture.</translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>搜索图标库:</source>
        <translation>Libraries searched:</translation>
    </message>
    <message>
        <source>已存在于列表:</source>
        <translation>Already in the list:</translation>
    </message>
    <message>
        <source>插入列表:</source>
        <translation>Added to the list:</translation>
    </message>
    <message>
        <source>从本机硬盘中搜索图标库</source>
        <translation>Search the Local Disk for Icon Libraries</translation>
    </message>
    <message>
        <source>文件夹 </source>
        <translation>Folder </translation>
    </message>
    <message>
        <source>插入到:</source>
        <translation>Add to:</translation>
    </message>
    <message>
        <source>包括子目录</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>文件属性</source>
        <translation>File Properties</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>图标数:</source>
        <translation>Icons:</translation>
    </message>
    <message>
        <source>图像数:</source>
        <translation>Images:</translation>
    </message>
    <message>
        <source>%1 已经存在, 
您确认要覆盖它吗?</source>
        <translation>%1 already exists.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>保存图标库</source>
        <translation>Save Library</translation>
    </message>
    <message>
        <source>图标库 (*.icl)</source>
        <translation>Icon libraries (*.icl)</translation>
    </message>
    <message>
        <source>加入库列表</source>
        <translation>Add to the library list</translation>
    </message>
    <message>
        <source>屏幕捕获</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>您确认要删除这 %1 项吗?</source>
        <translation>Delete these %1 items?</translation>
    </message>
    <message>
        <source>%1个重复的图标已经删除</source>
        <translation>%1 duplicate icons removed</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>导航</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source> 内建图标编辑器</source>
        <translation> Built-in Icon Editor</translation>
    </message>
    <message>
        <source>关闭内建图标编辑器</source>
        <translation>Close the built-in icon editor</translation>
    </message>
    <message>
        <source>图标(&amp;I)</source>
        <translation>&amp;Icon</translation>
    </message>
    <message>
        <source>外部图标编辑(L)</source>
        <translation>External Editing</translation>
    </message>
    <message>
        <source>导入/导出(&amp;E)</source>
        <translation>Import/&amp;Export</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>插件(&amp;A)</source>
        <translation>&amp;Add-ins</translation>
    </message>
    <message>
        <source>显示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>图标排序</source>
        <translation>Sort Icons</translation>
    </message>
    <message>
        <source>导航面板</source>
        <translation>Navigation Pane</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>外部图标编辑</source>
        <translation>External icon editing</translation>
    </message>
    <message>
        <source>图标库 (*.icl);;图标 (*.ico *.cur *.ani);;应用程序 (*.exe *.dll);;晶墨发行库 (*.spl)</source>
        <translation>Icon libraries (*.icl);;Icons (*.ico *.cur *.ani);;Programs (*.exe *.dll);;Glyphary packages (*.spl)</translation>
    </message>
    <message>
        <source>所有支持的文件 (%1);;%2</source>
        <translation>All supported files (%1);;%2</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>图标库[%1]已经被修改. 您要保存修改吗?</source>
        <translation>The library [%1] has been changed. Save the changes?</translation>
    </message>
    <message>
        <source>选择了%1个图标</source>
        <translation>%1 icons selected</translation>
    </message>
    <message>
        <source>%1   - 格式(%2) 大小(%3)</source>
        <translation>%1   - formats (%2) size (%3)</translation>
    </message>
    <message>
        <source>%1 个图标</source>
        <translation>%1 icons</translation>
    </message>
    <message>
        <source>已修改</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>如需帮助, 请按F1</source>
        <translation>For help, press F1</translation>
    </message>
    <message>
        <source>晶墨发行库</source>
        <translation>Glyphary Package</translation>
    </message>
    <message>
        <source>发行库名 </source>
        <translation>Package name </translation>
    </message>
    <message>
        <source>收集者 </source>
        <translation>Collector </translation>
    </message>
    <message>
        <source>说明 </source>
        <translation>Description </translation>
    </message>
    <message>
        <source>图标库列表 - %1 个图标库, %2 个图标</source>
        <translation>Libraries - %1 libraries, %2 icons</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>收集者</source>
        <translation>Collector</translation>
    </message>
    <message>
        <source>所有图标库</source>
        <translation>All libraries</translation>
    </message>
    <message>
        <source>选择的图标库</source>
        <translation>Selected libraries</translation>
    </message>
    <message>
        <source>导入(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>没有选择要导入的图标库</source>
        <translation>No library chosen to import</translation>
    </message>
    <message>
        <source>文件名没有指定</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>导入 [%1]</source>
        <translation>Importing [%1]</translation>
    </message>
    <message>
        <source>文件最小</source>
        <translation>Smallest file</translation>
    </message>
    <message>
        <source>中等</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>文件最大</source>
        <translation>Largest file</translation>
    </message>
    <message>
        <source>小文件</source>
        <translation>Small file</translation>
    </message>
    <message>
        <source>大文件</source>
        <translation>Large file</translation>
    </message>
    <message>
        <source>图像质量</source>
        <translation>Image quality</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>二进制</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>存储方式</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>TIF压缩方式</source>
        <translation>TIF compression</translation>
    </message>
    <message>
        <source>重置(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>不能连接桌面会话总线, 无法向桌面门户请求屏幕截图.</source>
        <translation>Cannot connect to the desktop session bus to ask the desktop portal for a screenshot.</translation>
    </message>
    <message>
        <source>桌面门户不能截取屏幕: %1</source>
        <translation>The desktop portal cannot take a screenshot: %1</translation>
    </message>
    <message>
        <source>桌面门户没有给出屏幕截图.</source>
        <translation>The desktop portal gave no screenshot.</translation>
    </message>
    <message>
        <source>不能读取桌面门户的屏幕截图: %1</source>
        <translation>Cannot read the desktop portal&apos;s screenshot: %1</translation>
    </message>
    <message>
        <source>截屏类型</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>桌面</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>窗口或控件</source>
        <translation>Window or control</translation>
    </message>
    <message>
        <source>截屏(&amp;S)</source>
        <translation>&amp;Capture</translation>
    </message>
    <message>
        <source>不能读取屏幕的图像.</source>
        <translation>Cannot read the screen image.</translation>
    </message>
    <message>
        <source>不能捕获屏幕: 这个桌面既不是X11桌面, 也没有提供桌面门户的屏幕截图服务 (org.freedesktop.portal.Screenshot).</source>
        <translation>Cannot capture the screen: this desktop is neither an X11 desktop nor offers the desktop portal&apos;s screenshot service (org.freedesktop.portal.Screenshot).</translation>
    </message>
    <message>
        <source>从硬盘文件夹中搜索图标</source>
        <translation>Search Folders on Disk for Icons</translation>
    </message>
    <message>
        <source>目录:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>Search Icons</translation>
    </message>
    <message>
        <source>已准备</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>搜索目录:</source>
        <translation>Folders searched:</translation>
    </message>
    <message>
        <source>搜索文件:</source>
        <translation>Files searched:</translation>
    </message>
    <message>
        <source>搜索图标:</source>
        <translation>Icons found:</translation>
    </message>
    <message>
        <source>目标文件已经存在, 请您覆盖它吗?</source>
        <translation>The target file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>外部图标编辑软件</source>
        <translation>External Icon Editor</translation>
    </message>
    <message>
        <source>选择您希望用来编辑图标的应用程序</source>
        <translation>Choose the program you want to edit icons with</translation>
    </message>
    <message>
        <source>如果应用程序没有在列表中, 请点击[其它]按钮</source>
        <translation>If the program is not in the list, click [Other]</translation>
    </message>
    <message>
        <source>总是使用此应用程序编辑图标(&amp;U)</source>
        <translation>&amp;Use this program to edit icons from now on</translation>
    </message>
    <message>
        <source>其它(&amp;T)</source>
        <translation>O&amp;ther</translation>
    </message>
    <message>
        <source>[%1] 不是可以运行的程序</source>
        <translation>[%1] is not a program that can be run</translation>
    </message>
    <message>
        <source>等待外部编辑完成</source>
        <translation>Waiting for the External Editor</translation>
    </message>
    <message>
        <source>取消(&amp;A)</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>您选择了 %1 编辑图标 &quot;%2&quot;, 晶墨将等待直到您完成编辑 %1</source>
        <translation>You chose %1 to edit the icon &quot;%2&quot;. Glyphary waits until you finish editing in %1</translation>
    </message>
    <message>
        <source>从文件中提取图标</source>
        <translation>Extract Icons from Files</translation>
    </message>
    <message>
        <source>关闭 [从WEB页提取图标] 窗口</source>
        <translation>Close the [Extract Icons from Web Pages] window</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>生成图标(&amp;E)</source>
        <translation>Mak&amp;e Icons</translation>
    </message>
    <message>
        <source>生成图标</source>
        <translation>Make icons</translation>
    </message>
    <message>
        <source>所有格式</source>
        <translation>All formats</translation>
    </message>
    <message>
        <source>所有尺寸</source>
        <translation>All sizes</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>没有图像</source>
        <translation>No pictures</translation>
    </message>
    <message>
        <source>没有发现任何图标</source>
        <translation>No icons found</translation>
    </message>
    <message>
        <source>不能连接X服务器.</source>
        <translation>Cannot connect to the X server.</translation>
    </message>
    <message>
        <source>X服务器没有这个屏幕.</source>
        <translation>The X server has no such screen.</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>Language / 语言</translation>
    </message>
    <message>
        <source>新的语言将在下次启动时生效.</source>
        <translation>The new language takes effect the next time the program starts.</translation>
    </message>
    <message>
        <source>用所有标准尺寸生成图标</source>
        <translation>Make Icon in All Standard Sizes</translation>
    </message>
    <message>
        <source>从WEB页面中提取图标</source>
        <translation>Icons from Web Pages</translation>
    </message>
    <message>
        <source>地址(&amp;D)</source>
        <translation>A&amp;ddress</translation>
    </message>
    <message>
        <source>不支持的地址: %1</source>
        <translation>Unsupported address: %1</translation>
    </message>
    <message>
        <source>无法读取当前页面的图片: %1</source>
        <translation>Cannot read the pictures of the current page: %1</translation>
    </message>
    <message>
        <source>无法加载网页浏览组件: %1</source>
        <translation>Cannot load the web browser component: %1</translation>
    </message>
    <message>
        <source>保存网页超时</source>
        <translation>Saving the web page timed out</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Commands</name>
    <message>
        <source>照相机(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>捕获当前图标列表, 并保存为一个图像文件 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML文件生成器(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>为图标列表生成HTML文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有当前图标库中的所有图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除重复图标(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从当前图标库中删除重复图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标导出为(&amp;X)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标导出为17种文件格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从当前图标库中删除选中的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名(&amp;R)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名选中的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择所有(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择所有的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反向选择(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反向选择图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建图标库(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建新的图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件或者图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭图标库(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭当前图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存当前图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将图标库另存为(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前图标库另存为新的图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库属性(&amp;P)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭当前图标库并退出系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示帮助信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检查新的版本(&amp;N)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检查晶墨的新版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送E-mail给作者(&amp;E)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送EMAIL给作者</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>晶墨主页(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>访问晶墨主页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内建图标编辑器(&amp;E)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>允许您生成透明图标,  加入/删除图像格式等</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使图标透明(&amp;M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外部图标编辑器(&amp;W)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置外部图标编辑程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除当前选中的图标并拷贝到图标粘贴板中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拷贝(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拷贝当前选中的图标到图标粘贴板中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从图标剪贴板拷贝图标到当前图标库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从当前图标库中删除当前选中的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复删除(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复删除的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除图像格式(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从当前选中的图标中删除指定的图标格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中所有的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名当前选中的图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加入到图标收藏夹中(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标加入到图标收藏夹中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从文件中提取图标(&amp;F)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从ICO, CUR, ICL, EXE, DLL, CPL, OCX文件中提取图标并插入到当前图标库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从图像文件中创建图标(&amp;I)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从24种图像格式文件中创建图标并插入到当前图标库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从屏幕捕获创建图标(&amp;S)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从屏幕捕获创建图标并插入到当前图标库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从硬盘目录中提取图标(&amp;D)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索硬盘目录, 提取图标并插入到当前图标库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标导出为17种格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图标(&amp;S)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从所有图标库中, 按照关键词, 图标大小, 图标位深搜索图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图标库(&amp;L)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从本地硬盘中搜索图标库并插入到库列表中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为ICO文件(&amp;I)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标保存为ICO文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为BMP文件(&amp;B)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标存为BMP文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为JPG文件(&amp;J)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标保存为JPG文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为PNG文件(&amp;P)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选中的图标保存为PNG文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定模式(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示指定的格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原始模式(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示每个图标的所有图标格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>桌面模式(&amp;D) [大图标]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示大图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows模式(&amp;W) [大图标和小图标]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同时显示大图标和小图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标名称(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按图标名称排序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标格式数目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按照图标的图标格式数目排序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按照指定的图标格式排序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改变背景颜色(&amp;B)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改变背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导航面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示导航面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内建图标编辑器(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示内建的图标编辑器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示文件夹面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示图标搜索面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收藏夹面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示收藏夹面板</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glyphary</name>
    <message>
        <source>未命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>照相机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏览(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成后打开图片文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图片文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入已存在的图标库(&amp;I)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建目录(&amp;C)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>邮件接收者</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>桌面 (创建快捷方式)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>我的文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提交给作者</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送到(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>晶墨 4.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您确认要将图标库 [%1] 从列表中删除吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入已存在的图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库 (*.ICL *.icl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的目录名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换图标格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标图标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标颜色深度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单色 (1bpp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16色 (4bpp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>256色 (8bpp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16位色 (16 Bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>真彩色 (24 Bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您选择的图标格式在当前图标中已经存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义图标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效的图标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标导出 - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出的图标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式设置(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>被选中 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选中 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式 [%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入ICL文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您必须选择一种导出格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您必须输入导出的文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您必须输入导出的目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已经存在, 是否替换?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功导出%1个图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建进程 [%1] 失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您确认删除图标收藏夹中的所有图标吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收藏夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开图标库 - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有文件(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应用程序(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像文件(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提取图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从已经选择的文件中提取图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择所有(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反向选择(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>过滤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML文件生成中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于晶墨</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>晶墨 4.0 (Build: 2004.08.20)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本软件按原样提供, 不附带任何明示或暗示的担保. 使用本软件所造成的任何损失, 作者概不负责.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到帮助文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于晶墨 4.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML文件生成器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像格式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像大小:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面标题:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每页列数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出目录:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成后运行浏览器查看(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标范围</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拷贝图标到 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拷贝当前选中的图标到 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为ICO文件(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选择的图标保存为ICO文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标 (*.ico)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为BMP文件(&amp;B)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选择的图标保存为BMP文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows位图 (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为JPG文件(&amp;J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选择的图标保存为JPG文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG文件 (*.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存为PNG文件(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将当前选择的图标保存为PNG文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG文件 (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除图像页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使图标变为透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建新的图标格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存当前图像页为文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您确认删除当前的图标格式吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图像页为文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>256色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15位色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16位色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>真彩色(24位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XP色(32位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其它大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关键词:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色深度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有位深</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您必须输入关键词</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您必须选择至少一种颜色位深</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您必须选择至少一种图标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像转换图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有透明色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任意大小的选取框</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定大小的选取框</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从WINDOWS粘贴板拷贝图像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将整个图片转成一个图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将图片恢复成原始状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透明色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏幕捕获(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像页:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法从粘贴板读取图像.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图标库:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已存在于列表:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入列表:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从本机硬盘中搜索图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入到:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>包括子目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已经存在, 
您确认要覆盖它吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库 (*.icl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加入库列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏幕捕获</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您确认要删除这 %1 项吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1个重复的图标已经删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导航</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 内建图标编辑器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭内建图标编辑器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外部图标编辑(L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入/导出(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插件(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标排序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导航面板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外部图标编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库 (*.icl);;图标 (*.ico *.cur *.ani);;应用程序 (*.exe *.dll);;晶墨发行库 (*.spl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有支持的文件 (%1);;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库[%1]已经被修改. 您要保存修改吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择了%1个图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1   - 格式(%2) 大小(%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如需帮助, 请按F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>晶墨发行库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发行库名 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收集者 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>说明 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标库列表 - %1 个图标库, %2 个图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收集者</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择的图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有选择要导入的图标库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名没有指定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入 [%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中等</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件最大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像质量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二进制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIF压缩方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重置(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能连接桌面会话总线, 无法向桌面门户请求屏幕截图.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>桌面门户不能截取屏幕: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>桌面门户没有给出屏幕截图.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能读取桌面门户的屏幕截图: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截屏类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>桌面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区域</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>窗口或控件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>截屏(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能读取屏幕的图像.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能捕获屏幕: 这个桌面既不是X11桌面, 也没有提供桌面门户的屏幕截图服务 (org.freedesktop.portal.Screenshot).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从硬盘文件夹中搜索图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已准备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索目录:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索文件:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标文件已经存在, 请您覆盖它吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外部图标编辑软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择您希望用来编辑图标的应用程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如果应用程序没有在列表中, 请点击[其它]按钮</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>总是使用此应用程序编辑图标(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其它(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] 不是可以运行的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待外部编辑完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您选择了 %1 编辑图标 &quot;%2&quot;, 晶墨将等待直到您完成编辑 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从文件中提取图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭 [从WEB页提取图标] 窗口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生成图标(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生成图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有图像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有发现任何图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能连接X服务器.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X服务器没有这个屏幕.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

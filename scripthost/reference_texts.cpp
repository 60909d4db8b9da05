/*
 * Holds the built-in Chinese reference texts as constants, with no code that runs. Two are record
 * texts in the form ParseReferenceRecords reads, two are example texts for ParseExamples, one is
 * an example index in INI form, and the last is a plain note for the user. The example texts
 * belong together: the first holds examples 1 to 8 and the second continues with 9 to 35, and the
 * s2 values of the index refer to positions in the joined sequence. Each view refers to a string
 * literal, so it stays valid for the whole run and nobody has to free it.
 */
#include "scripthost/reference_texts.h"

namespace numora {

// The first record yields "sin", "正弦" and the description as fields 1 to 3; the tabs and line ends
// lie outside the '$' pairs and are ignored. There is no escape for the marks, so a description
// can't contain '$' or '@': writing @f, as the examples do, would close the record early. One
// missing '@' shifts all later pairs, and the line ends between records would then be read as
// records. In this raw string \r\n stays as four visible characters, and a closing parenthesis
// directly followed by a double quote would end the literal.
const std::string_view kFunctionRecordsText = R"(
@	$sin$	$正弦$	$sin(x)：x的正弦，x以弧度计。$	@
@	$cos$	$余弦$	$cos(x)：x的余弦，x以弧度计。$	@
@	$tan$	$正切$	$tan(x)：x的正切，x以弧度计。$	@
@	$asin$	$反正弦$	$asin(x)：x的反正弦，-1<=x<=1，结果在-π/2到π/2之间。$	@
@	$acos$	$反余弦$	$acos(x)：x的反余弦，-1<=x<=1，结果在0到π之间。$	@
@	$atan$	$反正切$	$atan(x)：x的反正切，结果在-π/2到π/2之间。$	@
@	$atan2$	$两个参数的反正切$	$atan2(y,x)：点(x,y)的辐角，结果在-π到π之间。$	@
@	$sinh$	$双曲正弦$	$sinh(x)：x的双曲正弦。$	@
@	$cosh$	$双曲余弦$	$cosh(x)：x的双曲余弦。$	@
@	$tanh$	$双曲正切$	$tanh(x)：x的双曲正切。$	@
@	$sqrt$	$平方根$	$sqrt(x)：x的平方根，x>=0。$	@
@	$exp$	$指数函数$	$exp(x)：e的x次幂。$	@
@	$ln$	$自然对数$	$ln(x)：x的自然对数，x>0。$	@
@	$lg$	$常用对数$	$lg(x)：x以10为底的对数，x>0。$	@
@	$abs$	$绝对值$	$abs(x)：x的绝对值。$	@
@	$floor$	$向下取整$	$floor(x)：不大于x的最大整数。$	@
@	$ceil$	$向上取整$	$ceil(x)：不小于x的最小整数。$	@
@	$int$	$截尾取整$	$int(x)：去掉x的小数部分（向0取整）。$	@
@	$sgn$	$符号函数$	$sgn(x)：x>0时为1，x<0时为-1，x=0时为0。$	@
@	$pow$	$乘幂$	$pow(x,y)：x的y次幂，与x^y相同。$	@
@	$fmod$	$求余数$	$fmod(x,y)：x除以y的余数，符号与x相同。$	@
@	$max$	$较大值$	$max(x,y)：x和y中较大的一个。$	@
@	$min$	$较小值$	$min(x,y)：x和y中较小的一个。$	@
@	$print$	$输出$	$print(...)：把参数依次输出到结果窗口，字符串原样输出，数字以15位有效数字输出，函数值为0。例如：print("x=",2,"\r\n");$	@
@	$if$	$条件$	$if(c,e1,e2,...)：c为真（不为0）时依次计算e1,e2,...，值为最后一个表达式的值；c为假时值为0。$	@
@	$which$	$多分支选择$	$which(c1,v1,c2,v2,...,else)：第一个为真的ci对应的vi为函数值；都不为真时为else的值，没有else时为0。$	@
@	$while$	$当型循环$	$while(c,e1,e2,...)：c为真时重复计算e1,e2,...；循环的值为0。$	@
@	$until$	$直到型循环$	$until(e1,e2,...,c)：先计算e1,e2,...，直到c为真时停止；循环的值为0。$	@
@	$break$	$跳出循环$	$break()：跳出它所在的while或until循环。$	@
@	$continue$	$继续循环$	$continue()：跳过本次循环余下的部分，进入下一次循环。$	@
@	$return$	$返回$	$return(e)：结束函数并以e为函数值；return()的函数值为0。$	@
@	$qnopt::Opt$	$随机网格全局极小$	$qnopt::Opt(f的句柄, 选项...)：在几何分布的候选网格上随机取样并局部加细，求函数f的全局极小值。常用选项：qnopt::optrange（各变量的范围）、qnopt::optmax、qnopt::optnum（输出几个结果）、qnopt::optstarter。$	@
@	$qnopt::GOpt$	$坐标扫描全局极小$	$qnopt::GOpt(f的句柄, 选项...)：在最优点附近沿各坐标以自适应步长扫描，用连分式方法加细局部极值，求函数f的全局极小值。常用选项：qnopt::optmax（每次扫描的基本步数）、qnopt::optexpand、qnopt::optcontract、qnopt::optstarter、qnopt::optnum。$	@
@	$qnopt::RGOpt$	$约束坐标扫描全局极小$	$qnopt::RGOpt(f的句柄, g的句柄, 选项...)：与GOpt相同，但只在qnopt::optrange给出的范围内、且约束g不为0的点上取值。$	@
@	$qnopt::OneOpt$	$蛇形网格搜索极小$	$qnopt::OneOpt(f的句柄, 选项...)：把最优点附近的多维网格按蛇形顺序排成一列，每次沿这一列走qnopt::optmax步，收集局部极小点并用连分式方法加细，逐次缩小网格，求函数f的极小值。选项：qnopt::optmaxmax（网格点总数，默认1e10）、qnopt::optmode（每次从几个点出发）、qnopt::opt0（不加细）、qnopt::optfast（不加细直接收入）、qnopt::optstarter、qnopt::optnum。$	@
@	$qnopt::ROneOpt$	$约束蛇形网格搜索极小$	$qnopt::ROneOpt(f的句柄, g的句柄, 选项...)：与OneOpt相同，但只在qnopt::optrange给出的范围内、且约束g不为0的点上取值。$	@
@	$qnopt::solve$	$非线性方程组$	$qnopt::solve(f的句柄, 选项...)：求非线性方程组的解。f有2k个自变量：前k个是未知数，后k个用来存放各方程的残差（f给它们赋值）。返回找到的解的个数，并输出各个解及其均方根残差。$	@
@	$qnopt::SimOpt$	$单纯形法求极小值$	$qnopt::SimOpt(f的句柄, 选项...)：用单纯形法求函数f的极小值。常用选项：qnopt::optstarter（初值及存放极小值的变量）、qnopt::optmax（最多迭代次数）、qnopt::opteps（精度）、qnopt::optout（是否输出）。$	@
@	$qnopt::isolve$	$求方程的全部实根$	$qnopt::isolve(f的句柄, 选项...)：求方程f=0在区间内的全部实根，返回根的个数，并输出每一个根及其残差。选项：qnopt::optrange（区间，默认-1e50到1e50）、qnopt::optthis（求解第几个自变量，从0算起）、qnopt::optpara（其余自变量的值）、qnopt::optmax（网格点数）、qnopt::opteps（精度）、qnopt::optnum（最多几个根）、qnopt::optarray（存放结果的数组）。$	@
@	$qnopt::linefun$	$蛇形网格上的函数值$	$qnopt::linefun(f的句柄, K, I, S, c1,...,cn, &x1,...,&xn)：把序号I映射到以c为中心、相对半宽为S的蛇形网格（共约K个点）上，把网格点存入x1..xn，返回f在该点的值。$	@
@	$qnopt::ROptIni$	$满足约束的初值$	$qnopt::ROptIni(f的句柄, g的句柄, 选项...)：在qnopt::optrange给出的范围内找一个使约束g不为0的点，并取其中f最小的一个；找到时返回1，否则返回0。结果存入qnopt::optstarter给出的变量。$	@
@	$qnopt::optmax$	$选项：最多次数$	$qnopt::optmax：迭代次数、网格点数或每次搜索的步数，意义随函数而定。$	@
@	$qnopt::opteps$	$选项：精度$	$qnopt::opteps：控制精度，意义随函数而定。$	@
@	$qnopt::optrange$	$选项：范围$	$qnopt::optrange：每个变量的下界和上界。$	@
@	$qnopt::optstarter$	$选项：初值$	$qnopt::optstarter：各变量的初值，后跟一个存放函数值的变量；结果写回这些变量（用&传递）。$	@
@	$qnopt::optout$	$选项：是否输出$	$qnopt::optout：为0时不输出结果。$	@
@	$qnopt::optarray$	$选项：结果数组$	$qnopt::optarray：存放结果的实数数组，qnopt::optarraybegin给出开始存放的位置。$	@
@	$math::rn$	$新建数对象$	$用法：math::rn(x)。参数：实数x。返回：新建的数对象（math::rn），其值为x；数对象与数对象的四则运算和乘方结果仍是数对象；数组与数的运算须把数写成数对象，如A*math::rn(2)。用N[]读出数对象N的值，N[]=v给它赋值。错误代码：无；不能创建时返回0。$	@
@	$math::minus$	$相反数$	$用法：math::minus(x)。参数：实数x。返回：-x。错误代码：无。$	@
@	$math::array$	$新建数组$	$用法：math::array(n1,n2,...)。参数：各维的大小（1到16个，取整）。返回：新建的数组对象（math::array），元素全为0。错误代码：无；没有参数、多于16个参数或不能创建时返回0。$	@
@	$math::arrayinit$	$新建数组并赋初值$	$用法：math::arrayinit(n,d1,...,dn,v1,v2,...)。参数：维数n（1到15），n个维的大小，然后是按存储顺序（最后一维变化最快）排列的元素值，值少于元素个数时其余为0。返回：新建的数组对象。错误代码：无；参数不符合要求时返回0。$	@
@	$math::arrayinitns$	$用字符串中的数新建数组$	$用法：math::arrayinitns(d1,...,dk,"数字串")。参数：各维的大小（1到16个），最后是一个字符串，其中的数以空格、TAB、换行或逗号分隔。返回：新建的数组对象，按存储顺序依次取字符串中的数，数不够时其余为0。错误代码（级别2）：1 字符串参数无效；2 遇到不能开始一个数的字符（已读的数保留，数组照样返回）。$	@
@	$math::matrix$	$新建矩阵$	$用法：math::matrix(r,c,v1,v2,...)。参数：行数r、列数c，然后按行排列的元素值，值少于元素个数时其余为0。返回：新建的矩阵对象（math::matrix），矩阵相乘时按矩阵乘法计算。错误代码：无；少于两个参数或不能创建时返回0。$	@
@	$math::copyarray$	$复制数组元素$	$用法：math::copyarray(A,B) 或 math::copyarray(A,i,B,j,n)。参数：两个数组A和B；i、j是按存储顺序从0算起的开始位置，n是复制的元素个数。返回：A。前者把B的全部元素复制到A（元素个数须相同），后者把B从j开始的n个元素复制到A从i开始的位置。错误代码：1 参数不是2个或5个；2 参数不是数组；3 元素个数不同或范围越界。$	@
@	$math::outm$	$输出数组$	$用法：math::outm(A,k,r,l)，后三个参数可省略。参数：数组A；k为有效数字位数（大于1小于18，默认6）；r不为0时右对齐（默认右对齐）；l不为0时在每行前输出下标（默认不输出）。返回：A；没有输出函数时返回-1。每一行是最后一维的元素，每个元素占k+9个字符。错误代码：1 参数个数不对；2 A不是数组；3 维数超过16。$	@
@	$math::subg$	$取二维数组的一部分$	$用法：math::subg(A,...)。参数：二维数组A，其后：无参数取A的副本；一个参数k取与A同样大小、按k填充（0零，1一，2单位阵，3均匀随机数，4正态随机数）的新对象；(-1,j)取第j列；(i,-1)取第i行；(i,j)取一个元素；(-1,j,k)取第j到k列；(i,j,-1)取第i到j行；(i1,i2,j1,j2)取一块。下标从0算起。返回：新的二维对象，类型与A相同。A[i,j]中的下标为负或多于两个时即为subg。错误代码：1 参数个数不对；2、3 A不是二维数组；4 填充方式不对；5 下标越界。$	@
@	$math::subs$	$写入二维数组的一部分$	$用法：math::subs(A,...,B)。参数：二维数组A，最后是数组B，中间的下标与math::subg相同：无下标写入全部（B与A形状相同），(-1,j)写第j列，(i,-1)写第i行，(i,j)写一个元素，(i,j,-1)写第i到j行，(-1,j,k)写第j到k列，(i1,i2,j1,j2)写一块。返回：A。A[-1,j]=B等即为subs。错误代码：1 参数个数不对；2 A或B不是数组；3 A不是二维数组；4 B的大小与所写部分不符；5 下标越界。$	@
@	$math::row$	$等差行向量$	$用法：math::row(a,b,n)。参数：首值a、末值b、元素个数n。返回：1×n的矩阵，元素从a到b等距分布，最后一个元素恰为b。错误代码：无；不能创建时返回0。$	@
@	$math::col$	$等差列向量$	$用法：math::col(a,b,n)。参数：首值a、末值b、元素个数n。返回：n×1的矩阵，元素从a到b等距分布，最后一个元素恰为b。错误代码：无；不能创建时返回0。$	@
@	$math::rowx$	$按步长的行向量$	$用法：math::rowx(a,b,h)。参数：首值a、末值b、步长h。返回：1×(k+1)的矩阵a,a+h,...,a+k*h，k=(b-a)/h取整；最后一个元素大于b时换成b。错误代码：无；h为0或k不大于0时返回0。$	@
@	$math::colx$	$按步长的列向量$	$用法：math::colx(a,b,h)。参数：首值a、末值b、步长h。返回：(k+1)×1的矩阵a,a+h,...,a+k*h，k=(b-a)/h取整；最后一个元素大于b时换成b。错误代码：无；h为0或k不大于0时返回0。$	@
@	$math::linspace$	$等差一维数组$	$用法：math::linspace(a,b,n)。参数：首值a、末值b、元素个数n。返回：n个元素的一维数组，元素从a到b等距分布，最后一个元素恰为b。错误代码：无；不能创建时返回0。$	@
@	$math::linspacex$	$按步长的一维数组$	$用法：math::linspacex(a,b,h)。参数：首值a、末值b、步长h。返回：一维数组a,a+h,...,a+k*h，k=(b-a)/h取整；最后一个元素大于b时换成b。错误代码：无；h为0或k不大于0时返回0。$	@
@	$math::zeros$	$零矩阵$	$用法：math::zeros(A) 或 math::zeros(r,c)。参数：一个数组A，或行数r和列数c。返回：把A的元素全部置0并返回A；或新建r×c的零矩阵。错误代码：1 单个参数不是数组；3 不能创建矩阵；4 参数不是1个或2个。$	@
@	$math::ones$	$全1矩阵$	$用法：math::ones(A) 或 math::ones(r,c)。参数：一个数组A，或行数r和列数c。返回：把A的元素全部置1并返回A；或新建r×c的全1矩阵。错误代码：1 单个参数不是数组；3 不能创建矩阵；4 参数不是1个或2个。$	@
@	$math::eye$	$单位矩阵$	$用法：math::eye(A) 或 math::eye(r,c)。参数：一个二维数组A，或行数r和列数c。返回：把A置为单位阵（行列下标相等处为1，其余为0）并返回A；或新建r×c的单位矩阵。错误代码：1 单个参数不是二维数组；3 不能创建矩阵；4 参数不是1个或2个。$	@
@	$math::rand$	$均匀随机矩阵$	$用法：math::rand(A) 或 math::rand(r,c)。参数：一个数组A，或行数r和列数c。返回：把A填满[0,1)上均匀分布的随机数并返回A；或新建这样的r×c矩阵。错误代码：1 单个参数不是数组；3 不能创建矩阵；4 参数不是1个或2个。$	@
@	$math::randn$	$正态随机矩阵$	$用法：math::randn(A) 或 math::randn(r,c)。参数：一个数组A，或行数r和列数c。返回：把A填满均值0、标准差1的正态随机数并返回A；或新建这样的r×c矩阵。错误代码：1 单个参数不是数组；3 不能创建矩阵；4 参数不是1个或2个。$	@
@	$math::amul$	$对应元素相乘$	$用法：math::amul(a,b)。参数：两个形状相同的数组，或一个数组和一个数对象，或两个数对象。返回：对应元素的积；有矩阵参与时结果是矩阵，两个数对象得数对象。错误代码：1 参数类型不对；2 维数超过14；3 形状不同；4 不能创建结果。$	@
@	$math::mmul$	$矩阵乘法$	$用法：math::mmul(a,b)。参数：两个二维数组，a的列数等于b的行数；或一个数组和一个数对象，或两个数对象（按对应元素相乘）。返回：矩阵乘积（以扩展精度累加），有矩阵参与时结果是矩阵，否则是数组。错误代码：1 参数类型不对；2 维数超过14；3 不是二维数组或a的列数不等于b的行数；4 不能创建结果。$	@
@	$math::Sum$	$求和$	$用法：math::Sum(A) 或 math::Sum(A,k)。参数：数组A，求和的维k（从1算起，默认最后一维）。返回：沿第k维求和得到的新数组（二维数组k=1得1×列数，k=2得行数×1）；A是一维数组、有一维大小为1的二维数组或k超出范围时返回全部元素的和（实数）。以扩展精度累加。错误代码：1 参数个数不对；2 A不是数组；3 维数超过16；4 不能创建结果。$	@
@	$math::reshape$	$改变数组形状$	$用法：math::reshape(A)、math::reshape(A,r,c) 或 math::reshape(A,d1,...,dn)。参数：数组A；无其它参数时把二维数组变为一维；两个大小把维数不超过2的A变为r×c；与A维数相同个数的大小替换各维的大小。元素个数须不变，数据不移动。返回：A本身。错误代码：1 参数个数或A的维数不对；2 A不是数组；3 大小小于1；4 元素个数不符。$	@
@	$math::meshgrid$	$二维网格$	$用法：math::meshgrid(x,y,&X,&Y)。参数：两个一维数组x、y，两个接收结果的变量。返回：x；X和Y是len(y)×len(x)的数组，X[i,j]=x[j]，Y[i,j]=y[i]。错误代码：1 参数不是4个；2 x或y不是数组；3 x或y不是一维数组；4 不能创建结果。$	@
@	$math::ndgrid$	$n维网格$	$用法：math::ndgrid(x1,...,xn,&X1,...,&Xn)，2<=n<=15。参数：n个一维数组，n个接收结果的变量。返回：x1；每个Xi都是大小为len(x1)×...×len(xn)的n维数组，元素(j1,...,jn)的值为xi[ji]。错误代码：1 参数个数不对；2 参数不是数组；3 不是一维数组；4 不能创建结果。$	@
@	$math::arrayfun$	$对数组元素逐个调用函数$	$用法：math::arrayfun(f的句柄,A1,...,Ap) 或 math::arrayfun(f的句柄,A1,...,Ap,R)。参数：有p个自变量的函数f，p个元素个数相同的数组（形状可以不同），可选的结果数组R。返回：第i个元素为f(A1的第i个元素,...,Ap的第i个元素)的数组：给出R时写入R并返回R，否则新建一维数组。错误代码：1 没有参数；级别2：2 f不是函数，3 数组个数不是p或p+1；4 参数不是数组；5 元素个数不同；6 不能创建结果。$	@
@	$math::netn$	$非线性方程组$	$用法：math::netn(f的句柄,x,eps,q,h,k)，后四个参数可省略。参数：f有2e个自变量（e>=2）：前e个是未知数，f把e个方程的残差赋给后e个自变量；x是至少有e个元素的数组，存放初值，返回时存放解；eps精度（默认1e-6），q步长缩小系数（0<q<1，默认0.1），h初始步长（默认0.1），k最多迭代次数（默认100）。方法：差商步长逐次缩小的拟牛顿迭代，线性方程组用全主元高斯消去法。返回：残差都小于eps时为修正次数；迭代次数用完为0；线性方程组奇异为-1；修正量的分母为0为-2。错误代码（级别2）：1 参数个数不对；2 f不是函数；3 f的自变量个数为奇数或小于4；4 x不是数组；5 x的元素太少；6 eps、q或k不符合要求；7 内存不足。$	@
@	$math::Sin$	$数组的正弦$	$用法：math::Sin(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的正弦。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Cos$	$数组的余弦$	$用法：math::Cos(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的余弦。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Tan$	$数组的正切$	$用法：math::Tan(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的正切。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Asin$	$数组的反正弦$	$用法：math::Asin(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的反正弦（超出[-1,1]的元素为NaN）。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Acos$	$数组的反余弦$	$用法：math::Acos(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的反余弦（超出[-1,1]的元素为NaN）。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Atan$	$数组的反正切$	$用法：math::Atan(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的反正切。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Sqrt$	$数组的平方根$	$用法：math::Sqrt(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的平方根（负数元素为NaN，不报告错误）。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Exp$	$数组的指数函数$	$用法：math::Exp(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为e的对应元素次幂。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Ln$	$数组的自然对数$	$用法：math::Ln(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素的自然对数。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Lg$	$数组的常用对数$	$用法：math::Lg(A)。参数：数组A（数对象不是数组）。返回：与A类型、形状相同的新对象，各元素为A中对应元素以10为底的对数。错误代码：1 A不是数组；2 维数超过14；3 不能创建结果。$	@
@	$math::Atan2$	$数组的两个参数的反正切$	$用法：math::Atan2(y,x)。参数：两个形状相同的数组，或一个数组和一个数对象，或两个数对象。返回：各元素为atan2(y,x)（结果在-π到π之间）；有矩阵参与时结果是矩阵，两个数对象得数对象。错误代码：1 参数类型不对；2 维数超过14；3 形状不同；4 不能创建结果。$	@
@	$math::pi$	$常量：圆周率$	$math::pi：圆周率3.141592653589793。$	@
@	$math::neg$	$常量：-1$	$math::neg：实数常量-1。$	@
@	$qn2d::FunTimer$	$函数计时器窗口$	$用法：qn2d::FunTimer() 或 qn2d::FunTimer(2)。打开FunTimer窗口（已打开时什么也不做）：在其“设置”菜单（或按F1）的计时器设置中，最多给3个计时器指定间隔时间（毫秒）和无参全局函数名，计时器到时调用该函数，函数中print的输出显示在该窗口中；函数返回0时该计时器停止。参数：为2时关闭脚本窗口（卸载扩展库）时不自动关闭FunTimer窗口，等用户关闭；无参数或其它值时自动关闭。返回：0。错误代码：无。$	@
@	$qn2d::Plot$	$绘图$	$用法：qn2d::Plot(关键字, 值, ..., 图形类型, 函数的句柄, 选项, 值, ...)。参数：依次排列的关键字（qn2d::I开头的常量）及其值，和图形项（图形类型qn2d::Igarray、qn2d::Iiarray、qn2d::Ioarray、qn2d::Iufun、qn2d::Iifun、qn2d::Ipfun之一，其后是函数的句柄和qn2d::A开头的选项）。同名函数的图形项替换原有的。没有参数时只显示绘图窗口。执行完关键字后计算各图形项并显示绘图窗口（给出qn2d::Inoshow时不显示）。不符合要求的图形项被删除，并提示“删除了一些不存在或不符合要求的项目！”。返回：0。错误代码（级别2）：1 不是关键字；2 关键字或选项缺少值；3 值超出范围；4 不是函数的句柄；5 内存不足；6 字符串参数无效。出错时停止执行其余的关键字，不显示图形。$	@
@	$qn2d::PlotExe$	$刷新动态数组$	$用法：qn2d::PlotExe()。绘图窗口存在时，让它重新调用类型为qn2d::Iiarray和qn2d::Ioarray的图形项的函数并重画。返回：0。错误代码：无。$	@
@	$qn2d::RGB$	$颜色值$	$用法：qn2d::RGB(r,g,b)。参数：红、绿、蓝分量（取整后只用低8位，0到255）。返回：颜色值r+g*256+b*65536，可用于qn2d::Acolor。错误代码：无。$	@
@	$qn2d::Iclear$	$关键字：清除$	$qn2d::Iclear：删除全部图形项和参数，全部设置恢复为默认值（x、y范围0到1，y范围动态，边框25像素，10个刻度，3位有效数字）。$	@
@	$qn2d::Iauto$	$关键字：自动关闭$	$qn2d::Iauto：新打开的绘图窗口在卸载扩展库时自动关闭（默认）。$	@
@	$qn2d::Ihand$	$关键字：手动关闭$	$qn2d::Ihand：新打开的绘图窗口在卸载扩展库时不自动关闭，等用户关闭。$	@
@	$qn2d::Inoshow$	$关键字：不显示$	$qn2d::Inoshow：本次调用只设置，不显示图形。$	@
@	$qn2d::Ixdynamic$	$关键字：x范围动态$	$qn2d::Ixdynamic, v：v不为0时x的范围随动态数组图形项（Iiarray、Ioarray）的数据变化。$	@
@	$qn2d::Iydynamic$	$关键字：y范围动态$	$qn2d::Iydynamic, v：v不为0时y的范围随各可见图形项的数据变化（默认）。$	@
@	$qn2d::Ix$	$关键字：x范围$	$qn2d::Ix, a, b：x的范围为a到b，要求a<=b（否则错误代码3）。$	@
@	$qn2d::Iy$	$关键字：y范围$	$qn2d::Iy, a, b：y的范围为a到b，要求a<=b（否则错误代码3）。$	@
@	$qn2d::Igarray$	$图形项：数组$	$qn2d::Igarray, f的句柄, 选项...：f有3个自变量，调用一次后前两个自变量是元素个数相同的x数组和y数组，第三个是要画的点数n。$	@
@	$qn2d::Iiarray$	$图形项：计时器刷新的动态数组$	$qn2d::Iiarray, f的句柄, 选项...：f有4个自变量（x数组、y数组、点数、精度），由绘图计时器（qn2d::Itimer）和qn2d::PlotExe调用；计时器调用时f返回0则停止刷新该项。$	@
@	$qn2d::Ioarray$	$图形项：动态数组$	$qn2d::Ioarray, f的句柄, 选项...：f有4个自变量（x数组、y数组、点数、精度），由qn2d::PlotExe调用刷新。$	@
@	$qn2d::Iufun$	$图形项：一元函数$	$qn2d::Iufun, f的句柄, 选项...：f有1个自变量x，x在x范围内等距取qn2d::Adots个点（默认500），画y=f(x)。$	@
@	$qn2d::Iifun$	$图形项：隐函数$	$qn2d::Iifun, f的句柄, 选项...：f有2个自变量x、y，在x范围和qn2d::Arange给出的y范围内求f(x,y)=0的点，以点的形式画出。$	@
@	$qn2d::Ipfun$	$图形项：参数方程$	$qn2d::Ipfun, f的句柄, 选项...：f有3个自变量t、x、y，t在qn2d::Arange给出的范围（默认-1到1）内等距取点，f把点的坐标赋给x和y。$	@
@	$qn2d::Itimer$	$关键字：绘图计时器$	$qn2d::Itimer, v, t：v不为0时打开绘图计时器，间隔t毫秒，定时刷新qn2d::Iiarray图形项；绘图窗口已经打开时计时器立即重新开始。v为0时关闭计时器。$	@
@	$qn2d::Isetpara$	$关键字：参数$	$qn2d::Isetpara, p的句柄, v：增加一个可在“参数设置”对话框中调整的参数，p(d)把参数增加d并返回新值，v为增量。$	@
@	$qn2d::Ititle$	$关键字：标题$	$qn2d::Ititle, "标题"：图形的标题。$	@
@	$qn2d::Ilable$	$关键字：坐标轴说明$	$qn2d::Ilable, "x说明", "y说明"：x轴和y轴的说明文字。$	@
@	$qn2d::Igrid$	$关键字：网格$	$qn2d::Igrid, v：v不为0时画网格线。$	@
@	$qn2d::Iaxisratio$	$关键字：刻度比例$	$qn2d::Iaxisratio, a, b：x轴和y轴的刻度数字分别乘以a和b后显示。$	@
@	$qn2d::Iaxisnums$	$关键字：刻度数$	$qn2d::Iaxisnums, n：坐标轴分为n段（n>=1，默认10）。$	@
@	$qn2d::Iaxisdigits$	$关键字：刻度有效数字$	$qn2d::Iaxisdigits, n：刻度数字的有效数字位数（n>=1，默认3）。$	@
@	$qn2d::Iborderpixels$	$关键字：边框$	$qn2d::Iborderpixels, n：图形四周的空白像素数（n>=0，默认25）。$	@
@	$qn2d::Iaxisshape$	$关键字：坐标轴形状$	$qn2d::Iaxisshape, n：0 一般（qn2d::Vaxisnormal），1 正方形（qn2d::Vaxissquare），2 两轴比例相同（qn2d::Vaxisequal）。$	@
@	$qn2d::Aline$	$选项：画线$	$qn2d::Aline：图形项画成曲线（隐函数以外的默认）。$	@
@	$qn2d::Adot$	$选项：画点$	$qn2d::Adot：图形项画成散点（隐函数的默认）。$	@
@	$qn2d::Adots$	$选项：点数$	$qn2d::Adots, n：取点数（默认500，隐函数100；最多1000000，超过时qn2d::Plot给出运行错误，错误代码3）。$	@
@	$qn2d::Arange$	$选项：参数范围$	$qn2d::Arange, a, b：参数方程的参数范围，隐函数的y搜索范围。$	@
@	$qn2d::Acolor$	$选项：颜色$	$qn2d::Acolor, c：颜色值，如qn2d::Vred、qn2d::RGB(0,128,0)。$	@
@	$qn2d::Athick$	$选项：粗细$	$qn2d::Athick, t：线的粗细或点的大小（0到100）。$	@
@	$qn2d::Ashape$	$选项：形状$	$qn2d::Ashape, s：曲线的线型（0到6：qn2d::Vsolid实线、Vdash虚线、Vdot点线、Vdashdot点划线、Vdashdotdot双点划线、Vnull无、Vinsideframe边框线）或点的形状（0到12：qn2d::Vsdot、Vcircle、Vfork、Vcross、Vpozi、Vsquare、Vdiamond、Vupt、Vdpt、Vrpt、Vlpt、Vpentagram、Vhexagram）；写在qn2d::Aline或qn2d::Adot之后。$	@
@	$qn2d::Alegend$	$选项：图例$	$qn2d::Alegend, "图例"：图例中的说明文字。$	@
@	$qn2d::Aprecision$	$选项：精度$	$qn2d::Aprecision, p：隐函数求根的精度（p>0，默认1e-6）。$	@
@	$qn2d::Adotsmax$	$选项：最多点数$	$qn2d::Adotsmax, n：隐函数最多的点数（n>=1，默认10000）。$	@
@	$qn2d::Acut$	$选项：剪裁$	$qn2d::Acut, v：v不为0时不画图形范围以外的点和线段（默认）。$	@
@	$qn2d::Vred$	$颜色常量$	$qn2d::Vred 红色255，qn2d::Vyellow 黄色65535，qn2d::Vgreen 绿色65280，qn2d::Vblue 蓝色16711680，qn2d::Vgray 灰色8355711，qn2d::Vblack 黑色0。$	@
)";

const std::string_view kOperatorRecordsText = R"(
@	$F()$	$没有使用任何变量，称无参表达式$	$没有使用任何变量，称无参表达式$	@
@	$F(a,b)$	$定义了两个自变量a和b$	$定义了两个自变量a和b$	@
@	$F(a:b,c)$	$自变量a，局部变量b和c$	$冒号后是局部变量，每次调用时初值为0。$	@
@	$F(a:b:static s)$	$静态变量s$	$第三段是静态变量，调用之间保持其值。$	@
@	$F(a:common c)$	$公共变量c$	$第四段是公共变量，同一模块中同名的公共变量是同一个变量。$	@
@	$=$	$赋值$	$a=b：把b的值赋给a，值为b。$	@
@	$+$	$加$	$a+b：a与b的和；+a：a本身。$	@
@	$-$	$减$	$a-b：a与b的差；-a：a的相反数。$	@
@	$*$	$乘$	$a*b：a与b的积。$	@
@	$/$	$除$	$a/b：a除以b的商。$	@
@	$^$	$乘方$	$a^b：a的b次幂，右结合；-a^b须写成-(a^b)或(-a)^b。$	@
@	$==$	$等于$	$a==b：相等时为1，否则为0。$	@
@	$!=$	$不等于$	$a!=b：不相等时为1，否则为0。$	@
@	$<$	$小于$	$a<b：成立时为1，否则为0。$	@
@	$>$	$大于$	$a>b：成立时为1，否则为0。$	@
@	$<=$	$小于等于$	$a<=b：成立时为1，否则为0。$	@
@	$>=$	$大于等于$	$a>=b：成立时为1，否则为0。$	@
@	$&&$	$逻辑与$	$a&&b：a和b都为真时为1，否则为0；a为假时不计算b。$	@
@	$||$	$逻辑或$	$a||b：a或b为真时为1，否则为0；a为真时不计算b。$	@
@	$!$	$逻辑非$	$!a：a为0时为1，否则为0。$	@
@	$++$	$自增$	$a++：a加1；++a：先加1再取值。只能用于变量。$	@
@	$--$	$自减$	$a--：a减1；--a：先减1再取值。只能用于变量。$	@
@	$&$	$传地址$	$f(&a)：调用后把函数写入的值传回变量a，只能用于函数参数中的变量。$	@
@	$[]$	$下标$	$A[i,j]：对象A的元素；A[i,j]=v给元素赋值。$	@
@	$,$	$逗号$	$e1,e2,...：依次计算各表达式，值为最后一个表达式的值。$	@
@	$;$	$分号$	$每个表达式或函数定义以分号结束。$	@
@	$//$	$行注释$	$//之后到行尾是注释。$	@
@	$/* */$	$块注释$	$/*和*/之间是注释，必须成对。$	@
)";

// An example runs from the '$' before its // line to the '$' on a line of its own, so the // line
// is part of the example. That label doesn't set the number; the position does, and inserting an
// example renumbers those after it. The last '$' must close example 8, since example 9 follows
// directly when the texts are joined. Results to check edits against: g(3) sets a to 6 and b to 7
// and gives 42, sum(100) gives 5050, fact(10) gives 3628800, and firstsq(50) gives 8 because 7*7
// is below 50 and 8*8 is not.
const std::string_view kExamplesText = R"(
$//1
f(x,y)=x+y;
f(2,3);
$
$//2
g(x : a, b) = a = x*2, b = a+1, a*b;
g(3);
$
$//3
counter(: static n) = n++, n;
counter();
counter();
counter();
$
$//4
set(x : common c) = c = x;
get(: common c) = c;
set(5);
get();
$
$//5
sign(x) = which(x > 0, 1, x < 0, -1, 0);
sign(-3);
sign(0);
sign(7);
$
$//6
sum(n : i, s) = i = 1, while(i <= n, s = s + i, i++), s;
sum(100);
$
$//7
fact(n : i, p) = i = 1, p = 1, until(p = p*i, i++, i > n), p;
fact(10);
$
$//8
firstsq(n : i) = i = 1, while(1, if(i*i >= n, break()), i++), i;
firstsq(50);
$
)";

// Some examples hold the two characters that end a plain raw string.
const std::string_view kMoreExamplesText = R"EX(
$//9
print("x = ", 3.5, "\r\n");
$
$//10
r(x, y) = (x-1)^2 + (y+2)^2;
main(: a, b, v) = qnopt::SimOpt(@r, qnopt::optstarter, &a, &b, &v), v;
main();
$
$//11
f(x) = x^3 - 2*x - 5;
qnopt::isolve(@f);
$
$//12
g(a, x) = x^2 - a;
qnopt::isolve(@g, qnopt::optthis, 1, qnopt::optpara, 2, qnopt::optrange, -10, 10);
$
$//13
f(x, y) = x^2 + y^2;
g(x, y) = x + y > 5;
main(: x, y, v, r) = x = 1, y = 4,
  r = qnopt::ROptIni(@f, @g, qnopt::optrange, -4, 4, 0, 8, qnopt::optstarter, &x, &y, &v),
  print("满足约束：", g(x, y), "\r\n"), r;
main();
$
$//14
f(x, y) = x*y;
main(: x, y, v) = v = qnopt::linefun(@f, 9, 4, 1, 1, 1, &x, &y), print("x = ", x, "，y = ", y, "\r\n"), v;
main();
$
$//15
f(x, y) = (x-2)^2 + (y+1)^2 + 2 - cos(5*(x-2)) - cos(5*(y+1));
qnopt::GOpt(@f, qnopt::optstarter, -1.2, 1, 0);
$
$//16
f(x, y) = (x-2)^2 + (y+1)^2 + 1;
qnopt::OneOpt(@f);
$
$//17
main(: A, B) = A = math::matrix(2, 2, 1, 2, 3, 4), B = A*A - A/math::rn(2) + math::rn(1), math::outm(B), B[1, 0];
main();
$
$//18
main(: A, B) = A = math::array(2, 3), B = math::arrayinit(1, 6, 1, 2, 3, 4, 5, 6),
  math::copyarray(A, B), A[0, 1] = 20, math::copyarray(B, 4, A, 0, 2),
  math::outm(A), math::outm(B), A[1, 2];
main();
$
$//19
main(: A) = A = math::arrayinitns(2, 3, "1.5, 2.5 3.5\r\n-4 5e-1 6"), math::outm(A, 4, 1, 1), A[1, 0];
main();
$
$//20
main() = math::outm(math::linspace(0, 1, 5)), math::outm(math::linspacex(0, 1, 0.3)),
  math::outm(math::row(1, 2, 3)), math::outm(math::col(-1, 1, 3)),
  math::outm(math::rowx(5, 0, -2)), math::outm(math::colx(0, 1, 0.25)), 0;
main();
$
$//21
main(: A, B) = A = math::eye(3, 3), math::outm(A), math::ones(A), math::outm(A),
  B = math::eye(math::matrix(2, 3, 7, 7, 7, 7, 7, 7)), math::outm(B),
  math::zeros(A), A[1, 1] = 5, A[2, 0] = -2, math::outm(A), math::Sum(math::reshape(A));
main();
$
$//22
main(: U, N) = U = math::rand(100, 100), N = math::randn(100, 100), math::reshape(U), math::reshape(N),
  print("均匀随机数的平均值：", math::Sum(U)/10000, "\r\n"),
  print("正态随机数的平均值：", math::Sum(N)/10000, "\r\n"),
  print("正态随机数平方的平均值：", math::Sum(N^math::rn(2))/10000, "\r\n"), 0;
main();
$
$//23
main(: A, B, C) = A = math::arrayinit(2, 2, 3, 1, 2, 3, 4, 5, 6), B = math::arrayinit(2, 3, 2, 1, 0, 0, 1, 1, 1),
  math::outm(math::mmul(A, B)), math::outm(math::amul(A, A)),
  math::outm(math::Sum(A, 1)), math::outm(math::Sum(A, 2)),
  C = math::Sum(math::reshape(A, 3, 2), 2), C[2, 0];
main();
$
$//24
main(: A, C) = A = math::matrix(3, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9),
  math::outm(math::subg(A, -1, 1)), math::outm(math::subg(A, 0, 1, 1, 2)), math::outm(A[1, -1]),
  C = math::matrix(1, 3, -1, -2, -3), math::subs(A, 2, -1, C),
  A[-1, 0] = math::linspace(0, 0, 3), math::outm(A), A[2, 2];
main();
$
$//25
main(: x, y, X, Y, P, Q) = x = math::linspace(1, 3, 3), y = math::linspace(10, 20, 2),
  math::meshgrid(x, y, &X, &Y), math::outm(X + Y),
  math::ndgrid(x, y, &P, &Q), math::outm(P*math::rn(100) + Q), 0;
main();
$
$//26
f(x, y) = x^2 + y;
main(: A, B, R) = A = math::linspace(1, 4, 4), B = math::matrix(2, 2, 10, 20, 30, 40),
  math::outm(math::arrayfun(@f, A, B)), R = math::matrix(2, 2), math::arrayfun(@f, B, A, R), math::outm(R), 0;
main();
$
$//27
main(: x, y) = x = math::linspace(0.2, 0.8, 4),
  math::outm(math::Sin(x), 12), math::outm(math::Cos(x), 12), math::outm(math::Tan(x), 12),
  math::outm(math::Asin(x), 12), math::outm(math::Acos(x), 12), math::outm(math::Atan(x), 12),
  math::outm(math::Sqrt(x), 12), math::outm(math::Exp(x), 12),
  math::outm(math::Ln(x), 12), math::outm(math::Lg(x), 12),
  y = math::linspace(-1, 1, 3), math::outm(math::Atan2(y, math::linspace(1, 1, 3)), 12),
  math::outm(math::Atan2(y, math::rn(-1)), 12), 0;
main();
$
$//28
f(x, y, f1, f2) = f1 = x^2 + y^2 - 4, f2 = x - y;
main(: X, n) = X = math::arrayinit(1, 2, 1, 1), n = math::netn(@f, X, 1e-10), math::outm(X, 12), n > 0;
main();
$
$//29
math::pi;
math::neg;
math::minus(2.5);
main(: a, b) = a = math::amul(math::linspace(1, 3, 3), math::rn(2)), math::outm(a),
  b = math::rn(2)*math::rn(3) + math::rn(0.5), print("数对象的值：", b[], "\r\n"), a[2];
main();
$
$//30
qn2d::RGB(255, 0, 0);
qn2d::RGB(0, 128, 255);
qn2d::RGB(256, 1, 0);
$
$//31
f(x) = sin(x);
g(x) = x^3/6;
circle(t, x, y) = x = 2*cos(t), y = 2*sin(t);
qn2d::Plot(qn2d::Iclear, qn2d::Ititle, "正弦曲线和圆", qn2d::Ilable, "x", "y",
  qn2d::Ix, -3.2, 3.2, qn2d::Igrid, 1, qn2d::Iaxisnums, 8, qn2d::Iaxisdigits, 2,
  qn2d::Iufun, @f, qn2d::Acolor, qn2d::Vred, qn2d::Athick, 2, qn2d::Alegend, "sin(x)",
  qn2d::Iufun, @g, qn2d::Aline, qn2d::Ashape, qn2d::Vdash, qn2d::Adots, 100, qn2d::Alegend, "x^3/6",
  qn2d::Ipfun, @circle, qn2d::Arange, 0, 6.2832, qn2d::Acolor, qn2d::RGB(0, 128, 0), qn2d::Alegend, "圆");
$
$//32
circle(x, y) = x^2 + y^2 - 1;
data(X, Y, n) = X = math::linspace(-1, 1, 21), Y = X^math::rn(2), n = 21;
qn2d::Plot(qn2d::Iclear, qn2d::Ix, -1.5, 1.5, qn2d::Iydynamic, 0, qn2d::Iy, -1.5, 1.5,
  qn2d::Iaxisshape, qn2d::Vaxisequal, qn2d::Iborderpixels, 30,
  qn2d::Iifun, @circle, qn2d::Arange, -1.5, 1.5, qn2d::Aprecision, 1e-8, qn2d::Adotsmax, 5000,
  qn2d::Acolor, qn2d::Vblue, qn2d::Acut, 1,
  qn2d::Igarray, @data, qn2d::Adot, qn2d::Ashape, qn2d::Vcircle, qn2d::Athick, 3, qn2d::Alegend, "y=x^2");
$
$//33
wave(X, Y, n, p : static k) = k++, X = math::linspace(0, 6.2832, 50), Y = math::Sin(X + math::rn(k/10)), n = 50, p = 0, 1;
a(d : static v) = v = v + d, v;
line(x) = a(0)*x/6;
qn2d::Plot(qn2d::Iclear, qn2d::Iauto, qn2d::Ix, 0, 6.2832, qn2d::Ixdynamic, 1, qn2d::Iaxisratio, 1, 1,
  qn2d::Ioarray, @wave, qn2d::Alegend, "sin(x+k/10)",
  qn2d::Iufun, @line, qn2d::Alegend, "a*x/6", qn2d::Isetpara, @a, 0.5);
qn2d::PlotExe();
$
$//34
walk(X, Y, n, p : static k) = k++, X = math::linspace(0, 1, 11), Y = math::rand(math::array(11)), n = 11, p = 0, k < 20;
qn2d::Plot(qn2d::Iclear, qn2d::Inoshow, qn2d::Itimer, 1, 300, qn2d::Ix, 0, 1,
  qn2d::Iiarray, @walk, qn2d::Adot, qn2d::Ashape, qn2d::Vsquare);
qn2d::Plot();
$
$//35
tick(: static n) = n++, print("第", n, "次\r\n"), n < 5;
qn2d::FunTimer();
$
)EX";

// Each s2 has to match the position of its example: section 直到型循环 has 7, which ExampleText turns
// into element 6, the factorial example. Adding or moving examples therefore means renumbering
// here. Each s1 repeats its section name, so a text from Captions also works as the name for Hint
// and ExampleNumber; names must stay distinct, as the first match wins. Some hints repeat values
// from the scripts and must change with them: example 34 sets its timer to 300 ms and returns k <
// 20, which becomes 0 on call 20 and stops the refresh.
const std::string_view kDefaultExampleIndexText = R"([函数定义]
s1=函数定义
s2=1
s3=双击可以使用该例子
[自变量和局部变量]
s1=自变量和局部变量
s2=2
s3=双击可以使用该例子：冒号后是局部变量
[静态变量]
s1=静态变量
s2=3
s3=双击可以使用该例子：静态变量在调用之间保持其值
[公共变量]
s1=公共变量
s2=4
s3=双击可以使用该例子：同一模块中的公共变量是同一个变量
[多分支选择]
s1=多分支选择
s2=5
s3=双击可以使用该例子：which函数
[当型循环]
s1=当型循环
s2=6
s3=双击可以使用该例子：while循环求1到100的和
[直到型循环]
s1=直到型循环
s2=7
s3=双击可以使用该例子：until循环求10的阶乘
[跳出循环]
s1=跳出循环
s2=8
s3=双击可以使用该例子：break跳出while循环
[输出]
s1=输出
s2=9
s3=双击可以使用该例子：print输出字符串和数字
[单纯形法求极小值]
s1=单纯形法求极小值
s2=10
s3=双击可以使用该例子：qnopt::SimOpt
[方程的全部实根]
s1=方程的全部实根
s2=11
s3=双击可以使用该例子：qnopt::isolve
[含参数方程的实根]
s1=含参数方程的实根
s2=12
s3=双击可以使用该例子：qnopt::isolve求解第二个自变量
[满足约束的初值]
s1=满足约束的初值
s2=13
s3=双击可以使用该例子：qnopt::ROptIni
[蛇形网格上的函数值]
s1=蛇形网格上的函数值
s2=14
s3=双击可以使用该例子：qnopt::linefun
[坐标扫描全局极小]
s1=坐标扫描全局极小
s2=15
s3=双击可以使用该例子：qnopt::GOpt求有许多局部极小值的函数的全局极小值
[蛇形网格搜索极小]
s1=蛇形网格搜索极小
s2=16
s3=双击可以使用该例子：qnopt::OneOpt
[矩阵和运算符]
s1=矩阵和运算符
s2=17
s3=双击可以使用该例子：math::matrix建立矩阵，矩阵相乘、与数的运算，math::outm输出
[数组和元素复制]
s1=数组和元素复制
s2=18
s3=双击可以使用该例子：math::array、math::arrayinit和math::copyarray，A[i,j]读写元素
[从字符串建立数组]
s1=从字符串建立数组
s2=19
s3=双击可以使用该例子：math::arrayinitns，math::outm输出下标
[等差数列]
s1=等差数列
s2=20
s3=双击可以使用该例子：math::linspace、math::linspacex、math::row、math::col、math::rowx、math::colx
[特殊矩阵]
s1=特殊矩阵
s2=21
s3=双击可以使用该例子：math::eye、math::ones、math::zeros，math::reshape和math::Sum
[随机矩阵]
s1=随机矩阵
s2=22
s3=双击可以使用该例子：math::rand和math::randn的平均值
[矩阵乘法和求和]
s1=矩阵乘法和求和
s2=23
s3=双击可以使用该例子：math::mmul、math::amul、按维求和math::Sum、math::reshape
[取出和写入子矩阵]
s1=取出和写入子矩阵
s2=24
s3=双击可以使用该例子：math::subg、math::subs，A[i,-1]取一行，A[-1,j]=B写一列
[网格]
s1=网格
s2=25
s3=双击可以使用该例子：math::meshgrid和math::ndgrid
[对数组元素调用函数]
s1=对数组元素调用函数
s2=26
s3=双击可以使用该例子：math::arrayfun
[数组的初等函数]
s1=数组的初等函数
s2=27
s3=双击可以使用该例子：math::Sin、math::Cos、math::Tan、math::Asin、math::Acos、math::Atan、math::Sqrt、math::Exp、math::Ln、math::Lg、math::Atan2
[非线性方程组的拟牛顿解法]
s1=非线性方程组的拟牛顿解法
s2=28
s3=双击可以使用该例子：math::netn求圆与直线的交点
[数对象和常量]
s1=数对象和常量
s2=29
s3=双击可以使用该例子：math::pi、math::neg、math::minus、math::rn
[颜色值]
s1=颜色值
s2=30
s3=双击可以使用该例子：qn2d::RGB
[函数曲线和参数方程]
s1=函数曲线和参数方程
s2=31
s3=双击可以使用该例子：qn2d::Plot画函数曲线（Iufun）和参数方程（Ipfun）
[隐函数和散点]
s1=隐函数和散点
s2=32
s3=双击可以使用该例子：qn2d::Plot画隐函数（Iifun）和数组中的点（Igarray）
[刷新动态数组]
s1=刷新动态数组
s2=33
s3=双击可以使用该例子：qn2d::Ioarray、qn2d::Isetpara和qn2d::PlotExe；在绘图窗口的“参数设置”中调整参数a
[绘图计时器]
s1=绘图计时器
s2=34
s3=双击可以使用该例子：qn2d::Iiarray和qn2d::Itimer，计时器每300毫秒刷新一次，20次后停止
[函数计时器]
s1=函数计时器
s2=35
s3=双击可以使用该例子：qn2d::FunTimer；在FunTimer窗口按F1，给计时器1填入函数名tick后按“开始”
)";

// Tells the user that a single click on a list item shows its description, that a double click on
// a function or operator inserts it at the editor's cursor, and that a double click on an example
// loads it into the editor. The wording has to follow what the lists do, as do the index hints,
// which also promise the double click. Unlike the texts above, this is an ordinary literal without
// record marks, so a backslash in it would start an escape.
const std::string_view kReferenceNoteText =
    "单击列表中的项目可以查看说明；双击函数或运算符把它插入到编辑器的光标处，双击例子把它载入编辑器。";

}  // namespace numora

import type { Dictionary } from "../../../core/i18n/translate";

/** Spanish texts of the task model and the board column settings. */
export default {
  // Statuses and types
  "Solicitado": "Solicitado",
  "Em Criação": "En Creación",
  "Em criação": "En creación",
  "Em Aprovação": "En Aprobación",
  "Em aprovação": "En aprobación",
  "Em Alteração": "En Cambios",
  "Em alteração": "En cambios",
  "Aprovado": "Aprobado",
  "Agendado": "Programado",
  "Postado": "Publicado",
  "Redes sociais": "Redes sociales",
  "Impresso": "Impreso",
  "Vídeo": "Video",
  "Branding": "Branding",
  "Web": "Web",
  // Move rules
  "Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar.":
    "Marca al menos una red social (p. ej.: Instagram) en Plataformas antes de programar.",
  "Preencha a data e o horário de postagem antes de agendar.": "Completa la fecha y la hora de publicación antes de programar.",
  "A data/horário de postagem ({date}) já passou. Escolha um horário futuro.": "La fecha/hora de publicación ({date}) ya pasó. Elige un horario futuro.",
  'O cliente "{client}" não está com uma conta de redes sociais vinculada, portanto, é incapaz de ser agendado.':
    'El cliente "{client}" no tiene una cuenta de redes sociales vinculada, por lo tanto, no se puede programar.',
  "Defina um cliente com conta de redes sociais vinculada para poder agendar este card.":
    "Define un cliente con cuenta de redes sociales vinculada para poder programar esta tarjeta.",
  "Este card ainda está bloqueado por {list}": "Esta tarjeta todavía está bloqueada por {list}",
  "Agendamento interrompido.": "Programación interrumpida.",
  // Column settings
  "Colunas do Kanban": "Columnas del Kanban",
  "Renomeie, troque a cor e reordene as colunas do seu quadro. As mudanças valem para todo o workspace.":
    "Cambia el nombre, el color y el orden de las columnas de tu tablero. Los cambios valen para todo el workspace.",
  "Carregando colunas…": "Cargando columnas…",
  "Nenhum workspace ativo.": "Ningún workspace activo.",
  "Falha ao carregar as colunas.": "Error al cargar las columnas.",
  "Mover para cima": "Mover hacia arriba",
  "Mover para baixo": "Mover hacia abajo",
  "Cor da coluna {name}": "Color de la columna {name}",
  "Nome da coluna {name}": "Nombre de la columna {name}",
  "ativo": "activo",
  "concluído": "concluido",
  "Salvando…": "Guardando…",
  "Salvo ✓": "Guardado ✓",
  "Não consegui salvar — tente de novo.": "No pude guardar — inténtalo de nuevo.",
  "O nome é só visual — o sistema usa um identificador interno estável, então renomear nunca quebra automações, planejamento ou aprovações.":
    "El nombre es solo visual — el sistema usa un identificador interno estable, así que renombrar nunca rompe automatizaciones, planificación ni aprobaciones.",
  // Column roles
  "Ações automáticas → coluna": "Acciones automáticas → columna",
  "Escolha para qual coluna o card vai em cada momento importante. Se você apagar uma coluna usada aqui, o sistema volta ao padrão sozinho.":
    "Elige a qué columna va la tarjeta en cada momento importante. Si borras una columna usada aquí, el sistema vuelve solo al valor predeterminado.",
  "Quando um card é criado": "Cuando se crea una tarjeta",
  "Coluna onde os novos cards entram (solicitações).": "Columna donde entran las nuevas tarjetas (solicitudes).",
  "Cliente aprova o planejamento": "El cliente aprueba la planificación",
  "Para onde vai o card quando o cliente aprova o planejamento mensal.": "Adónde va la tarjeta cuando el cliente aprueba la planificación mensual.",
  "Cliente aprova uma peça (prévia do feed)": "El cliente aprueba una pieza (vista previa del feed)",
  "Destino quando o cliente aprova um post na prévia do feed.": "Destino cuando el cliente aprueba un post en la vista previa del feed.",
  "Cliente aprova pelo link público do card": "El cliente aprueba por el enlace público de la tarjeta",
  "Destino quando o cliente aprova pelo link de compartilhamento do card.": "Destino cuando el cliente aprueba por el enlace para compartir de la tarjeta.",
  "Cliente pede alteração": "El cliente pide un cambio",
  "Para onde o card volta quando o cliente pede ajustes.": "Adónde vuelve la tarjeta cuando el cliente pide ajustes.",
  "Post agendado é publicado": "Se publica un post programado",
  "Destino quando um post agendado vai ao ar.": "Destino cuando un post programado sale al aire.",
} satisfies Dictionary;
